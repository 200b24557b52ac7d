#include "servers/recpag/PosicoesFinanceiras.h"

#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// The advances of the company with their uses; a use's day is that of the
// first settlement (in the store's order) of its month/year and settlement
// number, found while the settlements are read.
class Adiantamentos {
 public:
  Adiantamentos(const SqliteDb& db, const std::string& empresa)
  {
    std::unordered_map<std::uint64_t, std::size_t> indices;
    Consulta lancamentos(db,
                         "SELECT mesano, numero, pessoa, imagem FROM lancamento WHERE empresa = ? AND transacao = ?"
                         " ORDER BY mesano, numero",
                         empresa, TRANSACAO_ADIANTAMENTO_TESOURARIA);
    while (lancamentos.Proxima()) {
      const auto lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(lancamentos.Vista(3));
      indices.emplace(NumeroDaChave(ChaveDaLinha(lancamentos)), lidos_.size());
      lidos_.push_back(Lido{static_cast<LONG>(lancamentos.Inteiro(2)),
                            AdiantamentoFinanceiro{lancamento.dataLancamento, lancamento.valor.int64, {}}, {}});
    }
    if (lidos_.empty())
      return;
    Consulta usos(db, "SELECT mesano, numero, imagem FROM baixa_adiantamento WHERE empresa = ? ORDER BY mesano, numero, ordem",
                  empresa);
    while (usos.Proxima()) {
      const auto indice = indices.find(NumeroDaChave(ChaveDaLinha(usos)));
      if (indice == indices.end())
        continue;
      const auto uso = RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(usos.Vista(2));
      const ChaveMesAno baixa{uso.mesAno, uso.numero};
      datas_.emplace(NumeroDaChave(baixa), std::nullopt);
      MarcaNumero(uso.numero);
      lidos_[indice->second].adiantamento.usos.push_back(UsoAdiantamento{0, uso.valor.int64});
      lidos_[indice->second].baixas.push_back(baixa);
    }
  }

  // A settlement of the store, in the store's order.
  void Anota(WORD mesAno, LONG numeroBaixa, WORD data)
  {
    if (!NumeroMarcado(numeroBaixa))
      return;
    const auto achada = datas_.find(NumeroDaChave(ChaveMesAno{mesAno, numeroBaixa}));
    if (achada != datas_.end() && !achada->second)
      achada->second = data;
  }
  bool Vazio() const { return datas_.empty(); }

  template <class Acumulador>
  void SomaEm(Acumulador&& acumulador)
  {
    for (Lido& lido : lidos_) {
      for (std::size_t i = 0; i < lido.baixas.size(); ++i)
        lido.adiantamento.usos[i].data = datas_.at(NumeroDaChave(lido.baixas[i])).value_or(WORD{0});
      acumulador(lido.pessoa).Soma(lido.adiantamento);
    }
  }

 private:
  struct Lido {
    LONG pessoa;
    AdiantamentoFinanceiro adiantamento;
    std::vector<ChaveMesAno> baixas;  // of each use
  };
  // Settlement numbers some use names (most settlements are none's): a
  // cheap test before the lookup.
  void MarcaNumero(LONG numero)
  {
    const auto indice = static_cast<std::size_t>(static_cast<std::uint32_t>(numero)) % NUMEROS_MARCADOS;
    numeros_[indice] = true;
  }
  bool NumeroMarcado(LONG numero) const
  {
    return numeros_[static_cast<std::size_t>(static_cast<std::uint32_t>(numero)) % NUMEROS_MARCADOS];
  }

  static constexpr std::size_t NUMEROS_MARCADOS = std::size_t{1} << 22;
  std::vector<bool> numeros_ = std::vector<bool>(NUMEROS_MARCADOS);
  std::vector<Lido> lidos_;
  std::unordered_map<std::uint64_t, std::optional<WORD>> datas_;  // by month/year and settlement number
};

// The titles of the company in the order of their month/year and number,
// each with its settlements: the two tables are walked side by side in the
// order of their keys.
template <class Acumulador>
void SomaTitulos(const SqliteDb& db, const std::string& empresa, Adiantamentos& adiantamentos,
                 Acumulador&& acumulador)
{
  DiasUteis dias(db, empresa);
  const FormulasJuros formulas = LeFormulasJuros(db, empresa);
  Consulta titulos(db, "SELECT mesano, numero, pessoa, imagem FROM titulo WHERE empresa = ? ORDER BY mesano, numero",
                   empresa);
  Consulta baixas(db,
                  "SELECT mesano, numero, numero_baixa, imagem FROM baixa WHERE empresa = ?"
                  " ORDER BY mesano, numero, ordem",
                  empresa);
  bool haBaixa = baixas.Proxima();
  const auto proximaBaixa = [&]() -> tagREG_BAIXAPS {
    const auto baixa = RegistroSemTextos<tagREG_BAIXAPS>(baixas.Vista(3));
    if (!adiantamentos.Vazio())
      adiantamentos.Anota(static_cast<WORD>(baixas.Inteiro(0)), static_cast<LONG>(baixas.Inteiro(2)), baixa.dataBaixa);
    haBaixa = baixas.Proxima();
    return baixa;
  };
  while (titulos.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(titulos);
    TituloFinanceiro titulo = TituloFinanceiroDe(RegistroSemTextos<tagREG_RECPAGPS>(titulos.Vista(3)), dias, formulas);
    while (haBaixa && ChaveDaLinha(baixas) < chave)  // a settlement of no title
      proximaBaixa();
    while (haBaixa && ChaveDaLinha(baixas) == chave)
      titulo.baixas.push_back(BaixaFinanceiraDe(proximaBaixa()));
    if (const LONG pessoa = static_cast<LONG>(titulos.Inteiro(2)); pessoa != 0)
      acumulador(pessoa).Soma(titulo);
  }
  while (haBaixa)
    proximaBaixa();
}

template <class Acumulador>
void SomaCheques(const SqliteDb& db, const std::string& empresa, Acumulador&& acumulador)
{
  std::unordered_map<LONG, HistoricoCheque> historicos = LeHistoricosCheques(db, empresa);
  Consulta consulta(db, "SELECT ordem, imagem FROM cheque_terceiro WHERE empresa = ? ORDER BY ordem", empresa);
  while (consulta.Proxima()) {
    const auto cheque = RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(1));
    if (cheque.cliente == 0)
      continue;
    HistoricoCheque& historico = historicos[static_cast<LONG>(consulta.Inteiro(0))];
    acumulador(cheque.cliente)
        .Soma(ChequeFinanceiro{cheque.emissao, cheque.valor.int64, cheque.situacao, std::move(historico)});
  }
}

}  // namespace

std::unordered_map<LONG, AcumuladorPosicao> CalculaPosicoesDaEmpresa(const SqliteDb& db, const std::string& empresa,
                                                                     const REG_FILTRO_FINANCEIRO& filtro)
{
  std::unordered_map<LONG, AcumuladorPosicao> posicoes;
  const auto acumulador = [&](LONG codigo) -> AcumuladorPosicao& {
    return posicoes.try_emplace(codigo, filtro).first->second;
  };
  // One snapshot for every table read.
  const SqliteTransaction leitura(db, SqliteTransaction::Tipo::Leitura);
  Adiantamentos adiantamentos(db, empresa);
  SomaTitulos(db, empresa, adiantamentos, acumulador);
  SomaCheques(db, empresa, acumulador);
  adiantamentos.SomaEm(acumulador);
  return posicoes;
}

void PosicoesFinanceiras::Confere(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro)
{
  REG_FILTRO_FINANCEIRO semCodigo = filtro;
  semCodigo.codigo = 0;
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  if (filtro_ && std::memcmp(&*filtro_, &semCodigo, sizeof semCodigo) == 0 && versao == versao_)
    return;
  filtro_ = semCodigo;
  versao_ = versao;
  chamadas_ = 0;
  posicoes_.reset();
}

REG_POSICAO_FINANCEIRA PosicoesFinanceiras::Posicao(const SessaoServidor& sessao, const REG_FILTRO_FINANCEIRO& filtro)
{
  const LONG codigo = filtro.codigo;
  if (codigo == 0)  // no entry: nothing is its
    return CalculaPosicaoFinanceira(filtro, MovimentoFinanceiro{});
  Confere(sessao, filtro);
  if (!posicoes_ && ++chamadas_ < 2)
    return CalculaPosicaoFinanceira(filtro, LeMovimentoFinanceiro(sessao.Db(), sessao.Empresa(), codigo));
  if (!posicoes_)
    posicoes_ = CalculaPosicoesDaEmpresa(sessao.Db(), sessao.Empresa(), filtro);
  const LONGLONG limite = LeLimiteCredito(sessao.Db(), sessao.Empresa(), codigo);
  const auto achada = posicoes_->find(codigo);
  return achada != posicoes_->end() ? achada->second.Posicao(limite) : AcumuladorPosicao(filtro).Posicao(limite);
}
