#include "servers/demo/GeradorDemoOperacoes.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "servers/demo/PessoasDemo.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

constexpr std::uint64_t SEMENTE_OPERACOES = 0x5B7C0DE5ULL;
constexpr LONGLONG CENTAVO = 100;  // in CY units
// One operation of each kind for so many titles of the company.
constexpr LONG TITULOS_POR_OPERACAO = 150;
constexpr WORD MATRIZ = 1;
// The open titles of each side still to be compensated.
constexpr int ABERTOS_POR_LADO = 2;

class Operacoes {
 public:
  Operacoes(WORD primeiroAno, const ResumoDemo& resumo, NumeracaoTitulosDemo& numeracao,
            const CalendarioDemo& calendario)
      : inicio_(DataCompacta(1, 1, primeiroAno)),
        resumo_(resumo),
        numeracao_(numeracao),
        calendario_(calendario),
        numeroBaixa_(resumo.baixas + 1),
        numeroDocumento_(resumo.titulos),
        sorteio_(SEMENTE_OPERACOES)
  {
  }

  void Gera(LONG quantidade)
  {
    for (LONG i = 0; i < quantidade; ++i) {
      Substituicao();
      Compensacao();
      Credito();
    }
    ParaCompensar();
  }

  void GravaTitulos(Fixture& fixture) const
  {
    for (const tagREG_RECPAGPS& titulo : titulos_)
      fixture.Titulo(titulo);
    for (const auto& [titulo, baixa] : baixas_)
      fixture.Baixa(titulo, baixa);
  }

  void GravaOperacoes(FixtureOperacoes& fixture) const
  {
    for (const SubstituicaoDemo& substituicao : substituicoes_) {
      fixture.Substituicao(substituicao.numero, substituicao.substituidos, substituicao.substitutos);
      for (const tagREG_RECPAGPS& titulo : substituicao.substituidos)
        fixture.OcorrenciaSubstituicao(titulo, substituicao.data, substituicao.numero, SUBSTITUICAO_SUBSTITUIDO);
      for (const tagREG_RECPAGPS& titulo : substituicao.substitutos)
        fixture.OcorrenciaSubstituicao(titulo, substituicao.data, substituicao.numero, SUBSTITUICAO_SUBSTITUTO);
    }
    for (const CompensacaoDemo& compensacao : compensacoes_)
      fixture.Compensacao(compensacao.registro, {compensacao.pagar}, {compensacao.receber});
    for (const CreditoDemo& credito : creditos_) {
      fixture.Credito(credito.pessoa, credito.credito);
      for (const REG_USO_CREDITO& uso : credito.usos)
        fixture.UsoCredito(credito.credito.chave, uso);
    }
  }

 private:
  struct SubstituicaoDemo {
    LONG numero;
    WORD data;
    std::vector<tagREG_RECPAGPS> substituidos;
    std::vector<tagREG_RECPAGPS> substitutos;
  };
  struct CompensacaoDemo {
    tagREG_COMPENSACAOPS registro;
    tagREG_BAIXAPS pagar;
    tagREG_BAIXAPS receber;
  };
  struct CreditoDemo {
    LONG pessoa;
    REG_CREDITO_PS credito;
    std::vector<REG_USO_CREDITO> usos;
  };

  LONGLONG Entre(LONGLONG minimo, LONGLONG maximo)
  {
    return minimo + static_cast<LONGLONG>(sorteio_() % static_cast<std::uint64_t>(maximo - minimo + 1));
  }
  // A day of the movements that leaves room for what follows it.
  WORD Dia() { return DiaUtil(static_cast<WORD>(Entre(inicio_ + 60, HojeDemo() - 30))); }
  WORD DiaUtil(WORD data) const { return calendario_.ProximoDiaUtil(MATRIZ, data); }
  // A working day `minimo` to `maximo` days before `data` (a working day).
  WORD Antes(WORD data, LONGLONG minimo, LONGLONG maximo)
  {
    return DiaUtil(static_cast<WORD>(data - Entre(minimo, maximo)));
  }
  LONGLONG Valor() { return Entre(500, 20000) * 100 * CENTAVO; }
  // What the person buys at once: a natural person within its credit limit.
  LONGLONG ValorPara(LONG pessoa)
  {
    if (!PessoaFisicaDemo(pessoa))
      return Valor();
    const LONGLONG limite = LimiteCreditoPessoaFisicaDemo(pessoa);
    return Entre(limite / 10, limite * 6 / 10) * 100 * CENTAVO;
  }
  // A person of the register on that day, from `quantidade` of that kind.
  LONG Pessoa(LONG (*codigoDe)(LONG), LONG quantidade, WORD data)
  {
    const LONG sorteado = static_cast<LONG>(Entre(0, quantidade - 1));
    for (LONG passo = 0; passo < quantidade; ++passo)
      if (const LONG codigo = codigoDe((sorteado + passo) % quantidade); AtivaDemo(codigo, data))
        return codigo;
    throw std::runtime_error("demo: nobody of the register is active on a day of operations");
  }

  tagREG_RECPAGPS NovoTitulo(char tipo, LONG pessoa, WORD emissao, WORD vencimento, LONGLONG valor)
  {
    tagREG_RECPAGPS titulo = ::NovoTitulo(numeracao_.Proximo(emissao), tipo, emissao, valor);
    titulo.vencimento = vencimento;
    titulo.clienteFornecedor = pessoa;
    titulo.filial = MATRIZ;
    titulo.estadoCalculo = 1;
    titulo.previsao = 'N';
    titulo.temOcorrencias = 'S';
    titulo.substituido = 'N';
    titulo.indicadorOcorrencia = 'N';
    std::string numero = std::to_string(++numeroDocumento_);
    numero.insert(0, numero.size() < 6 ? 6 - numero.size() : 0, '0');
    const std::string texto = (tipo == 'R' ? "NF " : "FAT ") + numero;
    std::memcpy(titulo.numeroTitulo, texto.data(), std::min(texto.size(), sizeof titulo.numeroTitulo - 1));
    return titulo;
  }

  tagREG_BAIXAPS Baixa(tagREG_RECPAGPS& titulo, WORD data, LONGLONG valor)
  {
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = numeroBaixa_++;
    baixa.clienteFornecedor = titulo.clienteFornecedor;
    baixa.dataBaixa = data;
    baixa.disponibilidade = data;
    baixa.filial = titulo.filial;
    baixa.valorPrincipal.int64 = valor;
    titulo.valorBaixado.int64 += valor;
    ++titulo.quantidadeBaixas;
    return baixa;
  }

  // A supplier's payables, one or two, replaced on a later day by two
  // instalments of the same sum.
  void Substituicao()
  {
    SubstituicaoDemo substituicao{++numeroSubstituicao_, Dia(), {}, {}};
    const LONG fornecedor = Pessoa(CodigoFornecedorDemo, resumo_.fornecedores, substituicao.data);
    LONGLONG soma = 0;
    for (LONGLONG i = Entre(1, 2); i > 0; --i) {
      const WORD emissao = Antes(substituicao.data, 20, 60);
      tagREG_RECPAGPS antigo = NovoTitulo('P', fornecedor, emissao, substituicao.data, Valor());
      antigo.substituido = 'S';
      antigo.vinculoSubstituicao = substituicao.numero;
      antigo.valorBaixado.int64 = antigo.valorTitulo.int64;  // no longer open
      soma += antigo.valorTitulo.int64;
      substituicao.substituidos.push_back(antigo);
    }
    const LONGLONG primeira = soma / 2 / CENTAVO * CENTAVO;
    for (const LONGLONG valor : {primeira, soma - primeira}) {
      const WORD vencimento = static_cast<WORD>(substituicao.data + 30 * (substituicao.substitutos.size() + 1));
      tagREG_RECPAGPS novo = NovoTitulo('P', fornecedor, substituicao.data, vencimento, valor);
      novo.indicadorOcorrencia = 'S';
      novo.vinculoSubstituicao = substituicao.numero;
      if (vencimento < HojeDemo())
        baixas_.push_back({novo, Baixa(novo, DiaUtil(vencimento), valor)});
      substituicao.substitutos.push_back(novo);
    }
    for (const auto* lista : {&substituicao.substituidos, &substituicao.substitutos})
      titulos_.insert(titulos_.end(), lista->begin(), lista->end());
    substituicoes_.push_back(std::move(substituicao));
  }

  // The supplier that also buys: its payable and its receivable settled
  // against each other by the smaller amount; the rest of the larger one
  // paid the same day.
  void Compensacao()
  {
    const WORD data = Dia();
    const LONG fornecedor = FORNECEDOR_CLIENTE_DEMO;
    tagREG_RECPAGPS pagar = NovoTitulo('P', fornecedor, Antes(data, 5, 40), data, Valor());
    tagREG_RECPAGPS receber = NovoTitulo('R', fornecedor, Antes(data, 5, 40), data, Valor());
    const LONGLONG aPagar = pagar.valorTitulo.int64;
    const LONGLONG aReceber = receber.valorTitulo.int64;
    const LONGLONG valor = std::min(aPagar, aReceber);
    CompensacaoDemo compensacao{};
    compensacao.registro.data = data;
    compensacao.registro.numero = ++numeroCompensacao_;
    compensacao.pagar = Baixa(pagar, data, valor);
    compensacao.receber = Baixa(receber, data, valor);
    compensacao.pagar.marcaCompensacao = 'S';
    compensacao.receber.marcaCompensacao = 'S';
    compensacao.pagar.mesAno = ChaveDoTitulo(pagar).mesAno;
    compensacao.pagar.numeroTitulo = pagar.numero;
    compensacao.receber.mesAno = ChaveDoTitulo(receber).mesAno;
    compensacao.receber.numeroTitulo = receber.numero;
    baixas_.push_back({pagar, compensacao.pagar});
    baixas_.push_back({receber, compensacao.receber});
    for (tagREG_RECPAGPS* titulo : {&pagar, &receber})
      if (const LONGLONG resto = titulo->valorTitulo.int64 - titulo->valorBaixado.int64; resto > 0)
        baixas_.push_back({*titulo, Baixa(*titulo, data, resto)});
    titulos_.push_back(pagar);
    titulos_.push_back(receber);
    compensacoes_.push_back(compensacao);
  }

  // A customer's credit from a return, used on later receivables; the
  // customer pays the rest on the due date when it has come.
  void Credito()
  {
    const WORD data = Dia();
    CreditoDemo credito{Pessoa(CodigoClienteDemo, resumo_.clientes, data), {}, {}};
    credito.credito.chave = ++numeroCredito_;
    credito.credito.data = data;
    credito.credito.valor.int64 = Valor();
    const std::string documento = "DEV " + std::to_string(credito.credito.chave);
    std::memcpy(credito.credito.documento, documento.data(),
                std::min(documento.size(), sizeof credito.credito.documento - 1));
    LONGLONG restante = credito.credito.valor.int64;
    for (LONGLONG i = Entre(0, 2); i > 0 && restante > 0; --i) {
      const WORD emissao = DiaUtil(static_cast<WORD>(data + Entre(1, 20)));
      tagREG_RECPAGPS titulo =
          NovoTitulo('R', credito.pessoa, emissao, static_cast<WORD>(emissao + 30), ValorPara(credito.pessoa));
      const LONGLONG valorTitulo = titulo.valorTitulo.int64;
      const LONGLONG usado = std::min(restante, valorTitulo) / 2 / CENTAVO * CENTAVO;
      const tagREG_BAIXAPS baixa = Baixa(titulo, DiaUtil(static_cast<WORD>(emissao + 5)), usado);
      REG_USO_CREDITO uso{};
      uso.valorUsado.int64 = usado;
      uso.numeroBaixa = baixa.numeroBaixa;
      uso.mesAno = ChaveDoTitulo(titulo).mesAno;
      credito.usos.push_back(uso);
      restante -= usado;
      baixas_.push_back({titulo, baixa});
      if (const WORD pago = DiaUtil(titulo.vencimento); pago <= HojeDemo())
        baixas_.push_back({titulo, Baixa(titulo, pago, valorTitulo - usado)});
      titulos_.push_back(titulo);
    }
    creditos_.push_back(std::move(credito));
  }

  // The supplier that also buys, this month: payables and receivables
  // issued, due next month and still open, for a clerk to compensate.
  void ParaCompensar()
  {
    for (const char tipo : {'R', 'P'})
      for (int i = 0; i < ABERTOS_POR_LADO; ++i) {
        const WORD emissao = Antes(HojeDemo(), 3, 25);
        titulos_.push_back(NovoTitulo(tipo, FORNECEDOR_CLIENTE_DEMO, emissao, static_cast<WORD>(emissao + 30), Valor()));
      }
  }

  const WORD inicio_;
  const ResumoDemo& resumo_;
  NumeracaoTitulosDemo& numeracao_;
  const CalendarioDemo& calendario_;
  LONG numeroBaixa_;
  LONG numeroDocumento_;  // the documents go on after the company's other titles
  std::mt19937_64 sorteio_;
  LONG numeroSubstituicao_ = 0;
  LONG numeroCompensacao_ = 0;
  LONG numeroCredito_ = 0;
  std::vector<tagREG_RECPAGPS> titulos_;
  std::vector<std::pair<tagREG_RECPAGPS, tagREG_BAIXAPS>> baixas_;
  std::vector<SubstituicaoDemo> substituicoes_;
  std::vector<CompensacaoDemo> compensacoes_;
  std::vector<CreditoDemo> creditos_;
};

}  // namespace

void GeraOperacoesDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho, WORD primeiroAno,
                       const ResumoDemo& resumo, NumeracaoTitulosDemo& numeracao, const CalendarioDemo& calendario)
{
  if (tamanho == TamanhoDemo::Tiny)
    return;
  Operacoes operacoes(primeiroAno, resumo, numeracao, calendario);
  operacoes.Gera(std::max<LONG>(2, resumo.titulos / TITULOS_POR_OPERACAO));
  {
    Fixture fixture(caminho, std::string(empresa));
    operacoes.GravaTitulos(fixture);
    if (!fixture.Conclui())
      throw std::runtime_error("demo: the store refused the titles of the operations");
  }
  FixtureOperacoes fixture(caminho, std::string(empresa));
  operacoes.GravaOperacoes(fixture);
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the operations");
}
