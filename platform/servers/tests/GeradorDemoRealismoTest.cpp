// The demo company looks like a real one: properties of the generated
// store, read back as the servers keep it.
#include "servers/demo/GeradorDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/TextoCampo.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tesouraria/FiltroLancamentos.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr WORD ATIVACAO = 0;     // the main record's words at 266
// Zero in this word means the person has not left; any other value is the first day on which the
// person no longer counts as active.
constexpr WORD DESATIVACAO = 1;
constexpr BYTE CREDITO_BLOQUEADO = 0x04;  // main record 86
constexpr BYTE TRANSACAO_ADIANTAMENTO = 22;
// Added directly to a due date, which works because the compact dates count days.
constexpr WORD DIAS_MUITO_ATRASADO = 60;

// A title with the settlements read under the same month and number, so the tests can compare the
// two without going back to the store.
struct TituloLido {
  tagREG_RECPAGPS titulo;
  std::vector<tagREG_BAIXAPS> baixas;
};

struct AdiantamentoLido {
  tagREG_TESOURARIAPS lancamento;
  std::vector<tagREG_ADIANTAMENTO_TESPS> linhas;
};

// The size test has to come first: for "ME" against " Ltda." the subtraction 2 - 6 would wrap
// around, and substr would throw for a start beyond the end.
bool TerminaCom(std::string_view texto, std::string_view fim)
{
  return texto.size() >= fim.size() && texto.substr(texto.size() - fim.size()) == fim;
}

// Empty text is refused explicitly, because all_of is true for an empty range and a blank field
// would pass as a number.
bool SoDigitos(std::string_view texto)
{
  return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The Correios postal-code ranges and the area codes of the states.
struct Estado {
  const char* uf;
  // Both bounds belong to the range. Codes are held as numbers, so the leading zero of 01000-000
  // is lost and São Paulo starts at 1000000.
  LONG primeiroCep;
  LONG ultimoCep;
  std::vector<int> ddds;
};

// Returns nullptr for a state outside the table, which the address test takes as a failure. A demo
// city in a new state therefore needs a row here, with its postal range and area codes.
const Estado* EstadoDe(std::string_view uf)
{
  // Static, so the pointer handed to the caller stays valid after the return.
  static const std::vector<Estado> estados = {
      {"SP", 1000000, 19999999, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"RJ", 20000000, 28999999, {21, 22, 24}},
      {"MG", 30000000, 39999999, {31, 32, 33, 34, 35, 37, 38}},
      {"PR", 80000000, 87999999, {41, 42, 43, 44, 45, 46}},
      {"RS", 90000000, 99999999, {51, 53, 54, 55}},
  };
  for (const Estado& estado : estados)
    if (uf == estado.uf)
      return &estado;
  return nullptr;
}

class GeradorDemoRealismoTest : public ::testing::Test {
 protected:
  // Runs before each test: generates a fresh Tiny store, then copies people, titles, treasury
  // entries and cheques into the members. The connection is local and closes at the end, so the
  // tests work on these copies alone.
  void SetUp() override
  {
    GeraDemo(armazem_.Caminho(), TamanhoDemo::Tiny);
    const Armazem armazem(armazem_.Caminho());
    const std::string empresa(EMPRESA_DEMO);
    const ArmazemCadastroCFRT cadastro(armazem.Db(), empresa);
    for (const LONG codigo : cadastro.SelecionaCodigos(0))
      pessoas_.emplace(codigo, *cadastro.LePessoa(codigo));
    const ArmazemRecPag recPag(armazem.Db(), empresa);
    for (const REG_PONTEIRO_PS& chave : recPag.SelecionaTitulos(CriteriosTitulos{})) {
      TituloLido lido{*recPag.LeTitulo(chave.mesAno, chave.numero), recPag.LeBaixas(chave.mesAno, chave.numero)};
      // Has to precede the move below, which leaves lido.baixas empty; a span taken after it would
      // cover no records.
      LiberaTextos(std::span(lido.baixas));
      titulos_.push_back(std::move(lido));
    }
    const ArmazemTesouraria tesouraria(armazem.Db(), empresa);
    for (const REG_PONTEIRO_PS& chave : tesouraria.SelecionaLancamentos(CriteriosLancamentos{})) {
      const tagREG_TESOURARIAPS lancamento = *tesouraria.LeLancamento(chave);
      lancamentos_.push_back(lancamento);
      // Only entries of this transaction get their lines of use loaded; the entry itself also
      // stays in lancamentos_, so the checks on activity periods cover it too.
      if (lancamento.transacao == TRANSACAO_ADIANTAMENTO)
        adiantamentos_.push_back({lancamento, tesouraria.LeBaixasAdiantamento(chave)});
    }
    cheques_ = tesouraria.LeChequesTerceiros();
    LiberaTextos(std::span(cheques_));
  }

  // at() throws for an unknown code, so a title, entry or cheque that names someone outside the
  // register fails the test instead of creating a blank person.
  const PessoaCadastro& Pessoa(LONG codigo) const { return pessoas_.at(codigo); }

  // Registered by that day and not gone yet, as the register says.
  bool AtivaEm(LONG codigo, WORD data) const
  {
    const REG_CFRT_PRINCIPAL& principal = Pessoa(codigo).principal;
    const WORD desativacao = principal.valores266[DESATIVACAO];
    // The arrival day is included and the leaving day is not: with words 100 and 200, days 100 to
    // 199 are active and day 200 is not.
    return data >= principal.valores266[ATIVACAO] && (desativacao == 0 || data < desativacao);
  }

  const TituloLido* Titulo(WORD mesAno, LONG numero) const
  {
    for (const TituloLido& lido : titulos_)
      if (ChaveDoTitulo(lido.titulo).mesAno == mesAno && lido.titulo.numero == numero)
        return &lido;
    return nullptr;
  }

  ArmazemTemporario armazem_;
  std::map<LONG, PessoaCadastro> pessoas_;
  std::vector<TituloLido> titulos_;
  std::vector<tagREG_TESOURARIAPS> lancamentos_;
  std::vector<AdiantamentoLido> adiantamentos_;
  std::vector<tagREG_CHEQUE_3PS> cheques_;
};

// A CPF ("123.456.789-09") belongs to a natural person with a personal
// name; a CNPJ ("11.222.333/0001-81") to a company with a company's name
// and its state registration.
TEST_F(GeradorDemoRealismoTest, QuemTemCPFEPessoaFisicaEQuemTemCNPJEEmpresa)
{
  // Both counters must end above zero; otherwise one branch could go unexercised and the test
  // would still pass.
  int fisicas = 0;
  int empresas = 0;
  for (const auto& [codigo, pessoa] : pessoas_) {
    SCOPED_TRACE(codigo);
    const std::string_view documento = TextoDoCampo(pessoa.principal.documento);
    const std::string_view nome = TextoDoCampo(pessoa.principal.nome);
    const bool nomeDeEmpresa = TerminaCom(nome, " Ltda.") || TerminaCom(nome, " S.A.") || TerminaCom(nome, " ME") ||
                               TerminaCom(nome, " EIRELI");
    if ((pessoa.principal.tipo & CFRT_PESSOA_FISICA) != 0) {
      ++fisicas;
      // Eleven digits plus two dots and a hyphen make 14 characters; the company form has 14
      // digits plus four marks, 18 in all.
      EXPECT_EQ(documento.size(), 14u) << documento;
      EXPECT_FALSE(nomeDeEmpresa) << nome;
      EXPECT_NE(pessoa.pessoa.estadoCivil, 0);
    } else {
      ++empresas;
      EXPECT_EQ(documento.size(), 18u) << documento;
      EXPECT_TRUE(nomeDeEmpresa) << nome;
      EXPECT_TRUE(SoDigitos(TextoDoCampo(pessoa.empresa.numero32))) << "state registration";
    }
  }
  EXPECT_GT(fisicas, 0);
  EXPECT_GT(empresas, 0);
}

// City and state filled; the postal code and the area code are the
// state's; a contact and an e-mail to reach the person.
TEST_F(GeradorDemoRealismoTest, EnderecoComCidadeEstadoCEPEDDDDoEstadoEContato)
{
  std::vector<std::string> estados;
  for (const auto& [codigo, pessoa] : pessoas_) {
    SCOPED_TRACE(codigo);
    const REG_CFRT_ENDERECO& endereco = pessoa.endereco;
    EXPECT_FALSE(TextoDoCampo(endereco.texto234).empty()) << "city";
    EXPECT_FALSE(TextoDoCampo(endereco.bairro).empty());
    EXPECT_FALSE(TextoDoCampo(endereco.logradouro).empty());
    const std::string uf(TextoDoCampo(endereco.texto352));
    const Estado* const estado = EstadoDe(uf);
    // Fatal, because the range checks below dereference estado.
    ASSERT_NE(estado, nullptr) << uf;
    estados.push_back(uf);
    EXPECT_GE(LONG{endereco.cep}, estado->primeiroCep) << uf;
    EXPECT_LE(LONG{endereco.cep}, estado->ultimoCep) << uf;
    const std::string ddd(TextoDoCampo(endereco.ddd1));
    // Fatal as well: std::stoi throws on text that does not start with a number.
    ASSERT_TRUE(SoDigitos(ddd));
    EXPECT_NE(std::find(estado->ddds.begin(), estado->ddds.end(), std::stoi(ddd)), estado->ddds.end())
        << ddd << " " << uf;
    EXPECT_TRUE(SoDigitos(TextoDoCampo(endereco.telefone1)));
    EXPECT_GT(endereco.quantidadeTextos, 0);
    EXPECT_FALSE(TextoDoCampo(endereco.texto126).empty()) << "contact";
    EXPECT_NE(TextoDoCampo(pessoa.textos.texto1).find('@'), std::string_view::npos) << "e-mail";
  }
  std::sort(estados.begin(), estados.end());
  // unique drops only adjacent repeats, hence the sort before it. SP, MG, SP becomes MG, SP, SP
  // and counts as 2, which meets the demand for more than one state.
  EXPECT_GT(std::unique(estados.begin(), estados.end()) - estados.begin(), 1);
}

// A customer with a receivable more than 60 days overdue and still open on
// the demo's today has its credit blocked; no other customer has.
TEST_F(GeradorDemoRealismoTest, CreditoBloqueadoSoParaClienteMuitoAtrasado)
{
  // Keyed by customer. A missing entry reads as false, so a customer without receivables is
  // expected to have its credit free.
  std::map<LONG, bool> muitoAtrasado;
  for (const TituloLido& lido : titulos_) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    if (titulo.tipo != 'R')
      continue;
    LONGLONG pago = 0;
    for (const tagREG_BAIXAPS& baixa : lido.baixas)
      pago += baixa.valorPrincipal.int64;
    // One late title is enough to mark the customer, since later titles are joined with |= and
    // cannot clear it. A partly paid title still counts as open. The limit is strict: with today
    // at day 1000, a title due on day 939 is late and one due on day 940, exactly 60 days before,
    // is not.
    muitoAtrasado[LONG{titulo.clienteFornecedor}] |=
        pago < titulo.valorTitulo.int64 && titulo.vencimento + DIAS_MUITO_ATRASADO < HojeDemo();
  }
  int bloqueados = 0;
  int liberados = 0;
  for (const auto& [codigo, pessoa] : pessoas_) {
    if ((pessoa.principal.tipo & CFRT_TIPO_CLIENTE) == 0)
      continue;
    const bool bloqueado = (pessoa.principal.opcoes86 & CREDITO_BLOQUEADO) != 0;
    // Compares in both directions, so a block without a late title fails just as a late title
    // without a block does.
    EXPECT_EQ(bloqueado, muitoAtrasado[codigo]) << codigo;
    (bloqueado ? bloqueados : liberados) += 1;
    EXPECT_GT(LimiteCredito(pessoa.principal).int64, 0) << codigo;
  }
  EXPECT_GT(bloqueados, 0);
  EXPECT_GT(liberados, 0);
}

// Nobody buys, sells, pays or hands a cheque before joining the register
// or after leaving it.
TEST_F(GeradorDemoRealismoTest, NenhumMovimentoForaDoPeriodoAtivoDaPessoa)
{
  std::map<LONG, int> titulosDeInativos;
  for (const TituloLido& lido : titulos_) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    // Skipped before the lookup, since code 0 is treated as no person and Pessoa would throw if it
    // were not registered.
    if (titulo.clienteFornecedor == 0)  // a withheld tax
      continue;
    EXPECT_TRUE(AtivaEm(titulo.clienteFornecedor, titulo.emissao)) << titulo.numero;
    // Counts titles of people who later left, so the check at the end proves that the leaving date
    // was really put to the test.
    if (Pessoa(titulo.clienteFornecedor).principal.valores266[DESATIVACAO] != 0)
      ++titulosDeInativos[LONG{titulo.clienteFornecedor}];
  }
  for (const tagREG_TESOURARIAPS& lancamento : lancamentos_) {
    if (lancamento.clienteFornecedor != 0) {
      EXPECT_TRUE(AtivaEm(lancamento.clienteFornecedor, lancamento.dataLancamento)) << lancamento.numero;
    }
  }
  for (const tagREG_CHEQUE_3PS& cheque : cheques_) {
    EXPECT_TRUE(AtivaEm(cheque.cliente, cheque.emissao)) << cheque.cliente;
    // The holder is the customer: its kind and document.
    const bool fisica = (Pessoa(cheque.cliente).principal.tipo & CFRT_PESSOA_FISICA) != 0;
    EXPECT_EQ(cheque.tipoPessoa, fisica ? 0 : 1) << cheque.cliente;
    // The cheque holds the bare digits, 11 or 14, while the register holds the punctuated document
    // of 14 or 18 characters; the two texts cannot be compared directly.
    EXPECT_EQ(TextoDoCampo(cheque.cpfCnpj).size(), fisica ? 11u : 14u) << cheque.cliente;
  }
  // Someone left and had bought before.
  EXPECT_FALSE(titulosDeInativos.empty());
  // Checked one way only: the inactive flag requires a leaving date, but a leaving date without
  // the flag is accepted here.
  for (const auto& [codigo, pessoa] : pessoas_) {
    if ((pessoa.principal.tipo & CFRT_INATIVO) != 0) {
      EXPECT_NE(pessoa.principal.valores266[DESATIVACAO], 0) << codigo;
    }
  }
}

// Each use of an advance settles a later title of the advance's own
// supplier, and the title holds that settlement; no advance is used beyond
// its amount.
TEST_F(GeradorDemoRealismoTest, AdiantamentoBaixaTituloDaMesmaPessoaComABaixaRegistrada)
{
  int usos = 0;
  for (const AdiantamentoLido& adiantamento : adiantamentos_) {
    SCOPED_TRACE(adiantamento.lancamento.numero);
    // Summed over all lines of one advance: uses of 60 and 40 exhaust an advance of 100, and one
    // more unit would fail the comparison after the loop.
    LONGLONG usado = 0;
    for (const tagREG_ADIANTAMENTO_TESPS& linha : adiantamento.linhas) {
      ++usos;
      usado += linha.valor.int64;
      // The line names the settlement made with the advance.
      const auto daBaixa = std::find_if(titulos_.begin(), titulos_.end(), [&](const TituloLido& titulo) {
        return std::any_of(titulo.baixas.begin(), titulo.baixas.end(), [&](const tagREG_BAIXAPS& baixa) {
          return baixa.mesAno == linha.mesAno && baixa.numeroBaixa == linha.numero;
        });
      });
      // Turns "not found" into nullptr, so that the fatal check stops the test before the title is
      // read.
      const TituloLido* const lido = daBaixa == titulos_.end() ? nullptr : &*daBaixa;
      ASSERT_NE(lido, nullptr) << linha.numero;
      EXPECT_EQ(LONG{lido->titulo.clienteFornecedor}, LONG{adiantamento.lancamento.clienteFornecedor});
      EXPECT_GE(lido->titulo.emissao, adiantamento.lancamento.dataLancamento);
      // The advance must cover the settlement's whole principal: a settlement of 100 with only 60
      // from the advance would not match a line of 60.
      EXPECT_TRUE(std::any_of(lido->baixas.begin(), lido->baixas.end(), [&](const tagREG_BAIXAPS& baixa) {
        return baixa.adiantamento.int64 == linha.valor.int64 && baixa.valorPrincipal.int64 == linha.valor.int64;
      })) << linha.numero;
    }
    EXPECT_LE(usado, LONGLONG{adiantamento.lancamento.valor.int64});
  }
  EXPECT_GT(usos, 0);
  // And every settlement by an advance has its advance's line.
  for (const TituloLido& lido : titulos_) {
    // The reverse direction: starts from the settlements, so one that claims an advance but has no
    // line of use is caught. The match is by settlement number and amount.
    for (const tagREG_BAIXAPS& baixa : lido.baixas) {
      if (baixa.adiantamento.int64 == 0)
        continue;
      EXPECT_TRUE(std::any_of(adiantamentos_.begin(), adiantamentos_.end(), [&](const AdiantamentoLido& a) {
        return std::any_of(a.linhas.begin(), a.linhas.end(), [&](const tagREG_ADIANTAMENTO_TESPS& linha) {
          return linha.numero == baixa.numeroBaixa && linha.valor.int64 == baixa.adiantamento.int64;
        });
      })) << lido.titulo.numero;
    }
  }
}

// Paying late costs interest and a fine; paying early sometimes earns a
// discount; the title gathers what its settlements charged.
TEST_F(GeradorDemoRealismoTest, JurosEMultaNasBaixasAtrasadasEDescontoNasAntecipadas)
{
  int comJurosEMulta = 0;
  int comDesconto = 0;
  for (const TituloLido& lido : titulos_) {
    const tagREG_RECPAGPS& titulo = lido.titulo;
    SCOPED_TRACE(titulo.numero);
    LONGLONG juros = 0;
    LONGLONG multa = 0;
    LONGLONG desconto = 0;
    LONGLONG principal = 0;
    for (const tagREG_BAIXAPS& baixa : lido.baixas) {
      // Checked one way: a charge requires a late payment, but a late payment without charges
      // passes.
      if (baixa.juros.int64 != 0 || baixa.multa.int64 != 0) {
        EXPECT_GT(baixa.dataBaixa, titulo.vencimento);
        // Interest and fine together must stay below a tenth of the principal. In ten-thousandths,
        // a principal of 100.00 is 1000000, so the two may add up to 99999 at most.
        EXPECT_LT(baixa.juros.int64 + baixa.multa.int64, baixa.valorPrincipal.int64 / 10);
        // Counts only settlements charged with both, so the final check is not met by interest
        // alone.
        comJurosEMulta += baixa.juros.int64 != 0 && baixa.multa.int64 != 0 ? 1 : 0;
      }
      if (baixa.desconto.int64 != 0) {
        EXPECT_LT(baixa.dataBaixa, titulo.vencimento);
        EXPECT_LT(LONGLONG{baixa.desconto.int64}, baixa.valorPrincipal.int64 / 10);
        ++comDesconto;
      }
      // Gathered from every settlement, charged or not, because the title's own totals are
      // compared with these sums below. A title without settlements must therefore hold zeros.
      juros += baixa.juros.int64;
      multa += baixa.multa.int64;
      desconto += baixa.desconto.int64;
      principal += baixa.valorPrincipal.int64;
    }
    EXPECT_EQ(LONGLONG{titulo.juros.int64}, juros);
    EXPECT_EQ(LONGLONG{titulo.multa.int64}, multa);
    EXPECT_EQ(LONGLONG{titulo.desconto.int64}, desconto);
    EXPECT_EQ(LONGLONG{titulo.valorBaixado.int64}, principal);
    EXPECT_EQ(titulo.quantidadeBaixas, lido.baixas.size());
  }
  EXPECT_GT(comJurosEMulta, 0);
  EXPECT_GT(comDesconto, 0);
}

}  // namespace
