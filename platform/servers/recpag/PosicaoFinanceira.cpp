#include "servers/recpag/PosicaoFinanceira.h"

#include <algorithm>
#include <limits>
#include <span>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/store/ImagemRegistro.h"

namespace {

constexpr BYTE SITUACAO_CHEQUE_EM_MAOS = 1;
constexpr LONG TRANSACAO_ADIANTAMENTO = 22;

// A counter of the position: it stops at its largest value.
void Conta(WORD& contador)
{
  if (contador < std::numeric_limits<WORD>::max())
    ++contador;
}

class Periodo {
 public:
  explicit Periodo(const REG_FILTRO_FINANCEIRO& filtro) : inicio_(filtro.dataInicial), fim_(filtro.dataFinal) {}

  bool Contem(WORD data) const { return (inicio_ == 0 || data >= inicio_) && AteOFim(data); }
  bool AteOFim(WORD data) const { return fim_ == 0 || data <= fim_; }
  // Due before the day of the position (never without one).
  bool Vencido(WORD vencimento) const { return fim_ != 0 && vencimento < fim_; }

 private:
  const WORD inicio_;
  const WORD fim_;
};

std::vector<TituloFinanceiro> LeTitulos(const ArmazemRecPag& recPag, LONG codigo)
{
  CriteriosTitulos criterios;
  criterios.pessoa = codigo;
  std::vector<TituloFinanceiro> titulos;
  for (const REG_PONTEIRO_PS& chave : recPag.SelecionaTitulos(criterios)) {
    const std::optional<tagREG_RECPAGPS> titulo = recPag.LeTitulo(chave.mesAno, chave.numero);
    if (!titulo)
      continue;
    TituloFinanceiro lido{titulo->emissao, titulo->vencimento, titulo->valorTitulo.int64, titulo->valorJuros.int64, {}};
    std::vector<tagREG_BAIXAPS> baixas = recPag.LeBaixas(chave.mesAno, chave.numero);
    for (const tagREG_BAIXAPS& baixa : baixas)
      lido.baixas.push_back(BaixaFinanceira{baixa.dataBaixa, baixa.valorPrincipal.int64});
    LiberaTextos(std::span(baixas));
    titulos.push_back(std::move(lido));
  }
  return titulos;
}

std::vector<LONGLONG> LeChequesEmMaos(const ArmazemTesouraria& tesouraria, LONG codigo)
{
  std::vector<tagREG_CHEQUE_3PS> cheques = tesouraria.LeChequesTerceiros();
  std::vector<LONGLONG> valores;
  for (const tagREG_CHEQUE_3PS& cheque : cheques)
    if (cheque.cliente == codigo && cheque.situacao == SITUACAO_CHEQUE_EM_MAOS)
      valores.push_back(cheque.valor.int64);
  LiberaTextos(std::span(cheques));
  return valores;
}

std::vector<AdiantamentoFinanceiro> LeAdiantamentos(const ArmazemTesouraria& tesouraria, LONG codigo)
{
  CriteriosLancamentos criterios;
  criterios.pessoa = codigo;
  criterios.transacoes = {TRANSACAO_ADIANTAMENTO};
  std::vector<AdiantamentoFinanceiro> adiantamentos;
  for (const REG_PONTEIRO_PS& chave : tesouraria.SelecionaLancamentos(criterios)) {
    const std::optional<tagREG_TESOURARIAPS> lancamento = tesouraria.LeLancamento(chave);
    if (!lancamento)
      continue;
    AdiantamentoFinanceiro adiantamento{lancamento->dataLancamento, lancamento->valor.int64, 0};
    for (const tagREG_ADIANTAMENTO_TESPS& linha : tesouraria.LeBaixasAdiantamento(chave))
      adiantamento.usado += linha.valor.int64;
    adiantamentos.push_back(adiantamento);
  }
  return adiantamentos;
}

}  // namespace

MovimentoFinanceiro LeMovimentoFinanceiro(const SqliteDb& db, const std::string& empresa, LONG codigo)
{
  MovimentoFinanceiro movimento;
  if (codigo == 0)  // no entry: nothing is its
    return movimento;
  const ArmazemTesouraria tesouraria(db, empresa);
  movimento.titulos = LeTitulos(ArmazemRecPag(db, empresa), codigo);
  movimento.chequesEmMaos = LeChequesEmMaos(tesouraria, codigo);
  movimento.adiantamentos = LeAdiantamentos(tesouraria, codigo);
  return movimento;
}

REG_POSICAO_FINANCEIRA CalculaPosicaoFinanceira(const REG_FILTRO_FINANCEIRO& filtro,
                                                const MovimentoFinanceiro& movimento)
{
  const Periodo periodo(filtro);
  const bool comJuros = filtro.considerarJuros == 1;
  REG_POSICAO_FINANCEIRA posicao{};
  for (const TituloFinanceiro& titulo : movimento.titulos) {
    if (periodo.AteOFim(titulo.emissao)) {
      LONGLONG aberto = titulo.valor;
      for (const BaixaFinanceira& baixa : titulo.baixas)
        if (periodo.AteOFim(baixa.data))
          aberto -= baixa.valor;
      if (aberto > 0 && periodo.Vencido(titulo.vencimento)) {
        posicao.vencido.int64 += aberto;
        posicao.juros.int64 += comJuros ? titulo.juros : 0;
        Conta(posicao.titulosVencidos);
        const WORD maisAntigo = posicao.vencimentoMaisAntigo;
        posicao.vencimentoMaisAntigo = maisAntigo == 0 ? titulo.vencimento : std::min(maisAntigo, titulo.vencimento);
      } else if (aberto > 0) {
        posicao.aVencer.int64 += aberto;
        Conta(posicao.titulosAVencer);
      }
    }
    if (periodo.Contem(titulo.emissao)) {
      posicao.emitido.int64 += titulo.valor;
      Conta(posicao.titulosEmitidos);
      if (posicao.dataMaiorTitulo == 0 || titulo.valor > posicao.maiorTitulo.int64) {
        posicao.maiorTitulo.int64 = titulo.valor;
        posicao.dataMaiorTitulo = titulo.emissao;
      }
      if (titulo.emissao >= posicao.dataUltimoTitulo) {
        posicao.ultimoTitulo.int64 = titulo.valor;
        posicao.dataUltimoTitulo = titulo.emissao;
      }
    }
    for (const BaixaFinanceira& baixa : titulo.baixas) {
      if (periodo.Contem(baixa.data)) {
        posicao.baixado.int64 += baixa.valor;
        if (baixa.data > titulo.vencimento) {
          posicao.baixadoComAtraso.int64 += baixa.valor;
          Conta(posicao.baixasComAtraso);
        }
      }
      if (periodo.AteOFim(baixa.data) && baixa.data > posicao.dataUltimaBaixa)
        posicao.dataUltimaBaixa = baixa.data;
    }
  }
  if (posicao.titulosEmitidos > 0)
    posicao.mediaTitulos.int64 = posicao.emitido.int64 / posicao.titulosEmitidos;
  for (const LONGLONG cheque : movimento.chequesEmMaos)
    posicao.chequesEmMaos.int64 += cheque;
  for (const AdiantamentoFinanceiro& adiantamento : movimento.adiantamentos)
    if (periodo.AteOFim(adiantamento.data))
      posicao.saldoAdiantamentos.int64 += std::max<LONGLONG>(0, adiantamento.valor - adiantamento.usado);
  return posicao;
}
