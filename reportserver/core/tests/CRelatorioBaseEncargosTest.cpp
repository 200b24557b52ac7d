/*
 * Checks the interest, fine and discount of a title, the proportional amount, and the move of due
 * dates away from weekends. Charges come in two forms: one takes the title and a date on each
 * call, the other first needs PreparaEncargos and then answers from what it keeps for that title.
 * The two differ on weekends, on the fine's first day, on a discount already posted and on settled
 * titles, and the tests set them side by side. The due date tests add a store with two persons and
 * fake servers for the charge and its portfolio.
 */
#include "reportserver/core/CRelatorioBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "com/FabricaClasses.h"
#include "data/tests/TesteSemVazamentos.h"
#include "framework/Datas.h"
#include "reportserver/core/tests/RecPagRelatorioFalso.h"
#include "reportserver/core/tests/RelatorioTeste.h"
#include "servers/Falhas.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr LONGLONG kUm = 10000;  // 1.00 as CY units

// March 2024: the 15th is a Friday, the 16th a Saturday, the 18th a Monday.
const WORD SEXTA = MontaData(15, 3, 2024);
const WORD SABADO = MontaData(16, 3, 2024);
const WORD DOMINGO = MontaData(17, 3, 2024);
const WORD SEGUNDA = MontaData(18, 3, 2024);
const WORD TERCA = MontaData(19, 3, 2024);

// Cuts whatever lies below a cent: 3333 units, or 0.3333, give 33. Rounding done by the code under
// test therefore stays visible.
LONGLONG Centavos(CY valor) { return valor.int64 / 100; }

CY Cy(LONGLONG unidades)
{
  CY valor{};
  valor.int64 = unidades;
  return valor;
}

// An open receivable of 1,000.00 due on `vencimento`: 1 % a month simple
// interest, fine and discount fields as given, fine from the due date,
// discount until the due date.
tagREG_RECPAGPS Titulo(WORD vencimento)
{
  tagREG_RECPAGPS titulo{};
  titulo.valorTitulo = Cy(1000 * kUm);
  titulo.vencimento = vencimento;
  titulo.emissao = MontaData(1, 3, 2024);
  // The same day limits both: with these defaults the discount holds up to it and the fine is
  // charged from the day after.
  titulo.inicioVigMulta = vencimento;
  titulo.validadeDesconto = vencimento;
  titulo.percJuros = 10000;
  titulo.periodoJuros = 'M';
  titulo.tipo = 'R';
  return titulo;
}

// Prepares the master record in its constructor, before a charge can be asked for, and lets a test
// read the interest formula the base has settled on.
class RelatorioEncargos : public RelatorioTeste {
 public:
  RelatorioEncargos() { m_regMestre.bytes[587] = 'S'; }
  char FormulaJuros() const { return m_cFormulaJuros; }
};

// The first forms: the charge at a date.
TEST(CRelatorioBaseEncargosTest, EncargosNaData)
{
  struct Caso {
    const char* nome;
    // Changes the standard title before the charges are asked for; a plain function pointer is
    // enough because the lambdas capture nothing.
    void (*ajusta)(tagREG_RECPAGPS&);
    WORD data;
    LONGLONG juros, multa, desconto;  // in cents
  };
  // One month's interest on 1,000.00 is 10.00, so one day is 10.00 / 30 = 0.3333, or 33 cents. The
  // 1250 means 12.50 with kind 'S' and otherwise a rate of 0.125 %, which makes 1.25. In the last
  // row 400.00 are open for the 30 days from 15 March to 14 April: 4.00.
  const Caso casos[] = {
      {"vence hoje: sem juros nem multa, com desconto", [](tagREG_RECPAGPS&) {}, SEXTA, 0, 0, 0},
      {"venceu ontem: um dia de juros", [](tagREG_RECPAGPS&) {}, SABADO, 33, 0, 0},
      {"multa em valor: 12,50", [](tagREG_RECPAGPS& t) { t.tipoMulta = 'S'; t.percMulta = 1250; }, SABADO, 33, 1250, 0},
      {"multa em taxa: 0,125 % do saldo", [](tagREG_RECPAGPS& t) { t.percMulta = 1250; }, SABADO, 33, 125, 0},
      {"multa já lançada acima da calculada: 0",
       [](tagREG_RECPAGPS& t) { t.tipoMulta = 'S'; t.percMulta = 1250; t.multa = Cy(20 * kUm); }, SABADO, 33, 0, 0},
      {"desconto em valor na data limite",
       [](tagREG_RECPAGPS& t) { t.tipoDesconto = 'S'; t.percDescCondicional = 1250; }, SEXTA, 0, 0, 1250},
      {"desconto já lançado não é subtraído",
       [](tagREG_RECPAGPS& t) { t.tipoDesconto = 'S'; t.percDescCondicional = 1250; t.desconto = Cy(50 * kUm); },
       SEXTA, 0, 0, 1250},
      {"desconto depois da data limite: 0",
       [](tagREG_RECPAGPS& t) { t.tipoDesconto = 'S'; t.percDescCondicional = 1250; }, SABADO, 33, 0, 0},
      {"condição de vencimento 2: sem encargos",
       [](tagREG_RECPAGPS& t) { t.estadoCalculo = 2; t.percMulta = 1250; }, SABADO, 0, 0, 0},
      {"quitado: sem encargos",
       [](tagREG_RECPAGPS& t) { t.valorBaixado = Cy(t.valorTitulo.int64); t.percMulta = 1250; }, SABADO, 0, 0, 0},
      {"saldo aberto: juros sobre 400,00",
       [](tagREG_RECPAGPS& t) { t.valorBaixado = Cy(600 * kUm); }, MontaData(14, 4, 2024), 400, 0, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // A new report for each row, so that nothing kept for one title reaches the next.
    RelatorioEncargos relatorio;
    tagREG_RECPAGPS titulo = Titulo(SEXTA);
    caso.ajusta(titulo);
    EXPECT_EQ(Centavos(relatorio.ValorJuros(&titulo, caso.data)), caso.juros);
    EXPECT_EQ(Centavos(relatorio.ValorMulta(&titulo, caso.data)), caso.multa);
    EXPECT_EQ(Centavos(relatorio.ValorDesconto(&titulo, caso.data)), caso.desconto);
  }
}

TEST(CRelatorioBaseEncargosTest, FormulaDeJurosSegueOTipoDoTitulo)
{
  RelatorioEncargos relatorio;
  tagREG_RECPAGPS titulo = Titulo(SEXTA);
  // Called for its effect on the formula; the amount is dropped. Titles of type 'R' and of type
  // 'X' are both expected to leave 'S'.
  relatorio.ValorJuros(&titulo, SABADO);
  EXPECT_EQ(relatorio.FormulaJuros(), 'S');
  titulo.tipo = 'X';
  relatorio.ValorJuros(&titulo, SABADO);
  EXPECT_EQ(relatorio.FormulaJuros(), 'S');
}

// A title due on a Saturday and taken on Monday: no interest in the second
// form, two days in the first.
TEST(CRelatorioBaseEncargosTest, FimDeSemanaNaoContaNaSegundaForma)
{
  RelatorioEncargos relatorio;
  tagREG_RECPAGPS titulo = Titulo(SABADO);
  // Saturday to Monday is two days: 0.6666, cut to 66 cents.
  EXPECT_EQ(Centavos(relatorio.ValorJuros(&titulo, SEGUNDA)), 66);
  relatorio.PreparaEncargos(&titulo, SEGUNDA);
  // Monday is the first working day after the due date, so paying then counts as paying on time.
  EXPECT_EQ(Centavos(relatorio.ValorJuros(&titulo)), 0);

  tagREG_RECPAGPS domingo = Titulo(DOMINGO);
  relatorio.PreparaEncargos(&domingo, SEGUNDA);
  EXPECT_EQ(Centavos(relatorio.ValorJuros(&domingo)), 0);
  // One day later the grace is gone and the days count from the Sunday itself: 19 - 17 = 2 days.
  relatorio.PreparaEncargos(&domingo, TERCA);
  EXPECT_EQ(Centavos(relatorio.ValorJuros(&domingo)), 67);  // rounded, not cut: 0.6667
}

TEST(CRelatorioBaseEncargosTest, SegundaFormaCalculaUmaVezPorTitulo)
{
  RelatorioEncargos relatorio;
  tagREG_RECPAGPS titulo = Titulo(SEXTA);
  titulo.tipoMulta = 'S';
  titulo.percMulta = 1250;
  relatorio.PreparaEncargos(&titulo, SABADO);
  EXPECT_EQ(Centavos(relatorio.ValorJuros(&titulo)), 33);
  EXPECT_EQ(Centavos(relatorio.ValorMulta(&titulo)), 1250);
  // The title changes, but without a new PreparaEncargos the second form must keep giving the
  // amounts it worked out first.
  titulo.percMulta = 9999;
  titulo.valorTitulo = Cy(5000 * kUm);
  EXPECT_EQ(Centavos(relatorio.ValorJuros(&titulo)), 33);
  EXPECT_EQ(Centavos(relatorio.ValorMulta(&titulo)), 1250);

  titulo.estadoCalculo = 2;
  // Preparing again drops the kept amounts, even for the same title; otherwise 33 and 1250 would
  // come back here.
  relatorio.PreparaEncargos(&titulo, SABADO);
  EXPECT_EQ(Centavos(relatorio.ValorJuros(&titulo)), 0);
  EXPECT_EQ(Centavos(relatorio.ValorMulta(&titulo)), 0);
}

TEST(CRelatorioBaseEncargosTest, SegundaFormaMultaNaDataEDescontoLancado)
{
  RelatorioEncargos relatorio;
  tagREG_RECPAGPS titulo = Titulo(SEXTA);
  titulo.tipoMulta = 'S';
  titulo.percMulta = 1250;
  // On the fine's first day the two forms disagree: the first form still charges nothing, while
  // the second already charges the 12.50.
  titulo.inicioVigMulta = SABADO;
  EXPECT_EQ(Centavos(relatorio.ValorMulta(&titulo, SABADO)), 0);
  relatorio.PreparaEncargos(&titulo, SABADO);
  EXPECT_EQ(Centavos(relatorio.ValorMulta(&titulo)), 1250);

  tagREG_RECPAGPS desconto = Titulo(SEXTA);
  desconto.tipoDesconto = 'S';
  desconto.percDescCondicional = 1250;
  // 2.50 already posted: the second form subtracts it, 12.50 - 2.50 = 10.00.
  desconto.desconto = Cy(250 * 100);
  relatorio.PreparaEncargos(&desconto, SEXTA);
  EXPECT_EQ(Centavos(relatorio.ValorDesconto(&desconto)), 1000);
  // A posted 20.00 is more than the 12.50 due, so it is not subtracted and the full discount comes
  // back instead of a negative one.
  desconto.desconto = Cy(20 * kUm);
  relatorio.PreparaEncargos(&desconto, SEXTA);
  EXPECT_EQ(Centavos(relatorio.ValorDesconto(&desconto)), 1250);
}

TEST(CRelatorioBaseEncargosTest, SegundaFormaDeTituloQuitadoDaOLancado)
{
  RelatorioEncargos relatorio;
  tagREG_RECPAGPS titulo = Titulo(SEXTA);
  // Written off in full, so the balance is 0. The first form gives 0 for such a title; the second
  // gives the interest, fine and discount already posted on it, here 3.00, 4.00 and 5.00.
  titulo.valorBaixado = Cy(titulo.valorTitulo.int64);
  titulo.juros = Cy(3 * kUm);
  titulo.multa = Cy(4 * kUm);
  titulo.desconto = Cy(5 * kUm);
  relatorio.PreparaEncargos(&titulo, SEGUNDA);
  EXPECT_EQ(Centavos(relatorio.ValorJuros(&titulo)), 300);
  EXPECT_EQ(Centavos(relatorio.ValorMulta(&titulo)), 400);
  EXPECT_EQ(Centavos(relatorio.ValorDesconto(&titulo)), 500);
}

TEST(CRelatorioBaseEncargosTest, DiasNegados)
{
  RelatorioTeste relatorio;
  // Friday to Monday are four days in a row, of which only the two weekend days are refused.
  EXPECT_TRUE(relatorio.DataNegada(SABADO));
  EXPECT_TRUE(relatorio.DataNegada(DOMINGO));
  EXPECT_FALSE(relatorio.DataNegada(SEGUNDA));
  EXPECT_FALSE(relatorio.DataNegada(SEXTA));
}

TEST(CRelatorioBaseEncargosTest, CalculaProporcional)
{
  // 100.00 * 1 / 3 = 33.3333, cut to 3333 cents by Centavos.
  EXPECT_EQ(Centavos(CRelatorioBase::CalculaProporcional(Cy(100 * kUm), Cy(1 * kUm), Cy(3 * kUm))), 3333);
  // A whole of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(CRelatorioBase::CalculaProporcional(Cy(100 * kUm), Cy(1 * kUm), Cy(0)).int64, 0);
}

constexpr LONG CONTA_ANTECIPA = 310;
constexpr LONG CONTA_POSTERGA = 320;

// The register over a store with two persons: one whose due dates move back
// ('A') and one whose due dates move forward; and fakes of the
// receivables/payables and portfolio servers.
class CRelatorioBaseVencimentoTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    FixtureCadastro fixture(m_armazem.Caminho(), "EMP01");
    fixture.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
    fixture.Conta(PLANO_CONTABIL, NovaConta(1, "1.1", "Clientes", CONTA_GRUPO));
    // Bit 0x01 of opcoes86 marks the person whose dates move back. Both accounts share
    // classification and name, as the tests reach them by number alone.
    for (const auto& [conta, codigo, opcoes] : {std::tuple{CONTA_ANTECIPA, 15, 0x01}, std::tuple{CONTA_POSTERGA, 16, 0}}) {
      _RegContaPS registro = NovaConta(conta, "1.1.05", "Pessoa", CONTA_SINTETICA);
      registro.codigoCadastro = codigo;
      fixture.Conta(PLANO_CONTABIL, registro);
      PessoaCadastro pessoa{};
      pessoa.principal.opcoes86 = static_cast<BYTE>(opcoes);
      fixture.Pessoa(codigo, pessoa);
    }
    REG_DADOS_COBRANCA cobranca{};
    // Charge key 77 leads to portfolio 4, so a title with that key needs both records.
    cobranca.carteira = 4;
    m_dados.cobrancas[77] = cobranca;
    REG_CARTEIRA_COBRANCA carteira{};
    // The text "2" at byte 57 of the portfolio gives the two days of float that the tests below
    // count on.
    std::strcpy(reinterpret_cast<char*>(&carteira) + 57, "2");
    m_dados.carteiras[4] = carteira;
  }

  ArmazemTemporario m_armazem;
  EscopoFalhas m_falhas;
  EstadoRelatorio m_recPag, m_carteira;
  EstadoRecPag m_dados;
  ClasseRegistrada m_classeRecPag{CLSID_QVZR_RecPag, FabricaComDados<RecPagRelatorioFalso>(m_recPag, m_dados)};
  ClasseRegistrada m_classeCarteira{CLSID_QVZR_Cobranca, FabricaComDados<CarteiraRelatorioFalsa>(m_carteira, m_dados)};
};

TEST_F(CRelatorioBaseVencimentoTest, VencimentoForaDeDiasNegados)
{
  struct Caso {
    const char* nome;
    LONG conta;
    WORD vencimento;
    LONG chaveCobranca;
    WORD esperado;
  };
  // Float counts working days only: from Friday the 15th, two days lead over the weekend to
  // Tuesday the 19th. A charge key of 0 adds no float.
  const Caso casos[] = {
      {"domingo, antecipa: sexta", CONTA_ANTECIPA, DOMINGO, 0, SEXTA},
      {"domingo, posterga: segunda", CONTA_POSTERGA, DOMINGO, 0, SEGUNDA},
      {"dia útil fica", CONTA_POSTERGA, SEXTA, 0, SEXTA},
      {"dois dias de float a partir de sexta: terça", CONTA_POSTERGA, SEXTA, 77, TERCA},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // A new report for each row, so each one reads its person and portfolio afresh.
    RelatorioTeste relatorio;
    tagREG_RECPAGPS titulo = Titulo(caso.vencimento);
    titulo.clienteFornecedor = caso.conta;
    titulo.chaveCobranca = caso.chaveCobranca;
    WORD data = 0;
    ASSERT_EQ(relatorio.GetVencimentoDataValor(titulo, &data), S_OK);
    EXPECT_EQ(data, caso.esperado);
  }
}

TEST_F(CRelatorioBaseVencimentoTest, SemVencimentoParteDaEmissaoECadaChaveLidaUmaVez)
{
  RelatorioTeste relatorio;
  m_falhas->LigaRegistro(true);
  // With a due date of 0 the count starts at the issue date, Sunday the 17th. That date first
  // moves to Monday the 18th and only then gets its two days of float, ending on Wednesday the
  // 20th; adding the float straight to the Sunday would give Tuesday.
  tagREG_RECPAGPS titulo = Titulo(0);
  titulo.emissao = DOMINGO;
  titulo.clienteFornecedor = CONTA_POSTERGA;
  titulo.chaveCobranca = 77;
  WORD data = 0;
  ASSERT_EQ(relatorio.GetVencimentoDataValor(titulo, &data), S_OK);
  EXPECT_EQ(data, MontaData(20, 3, 2024));
  // The same title again: the counts of 1 below show that person and portfolio were kept from the
  // first call.
  ASSERT_EQ(relatorio.GetVencimentoDataValor(titulo, &data), S_OK);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_CADASTRO, "LePrincipal"), 1);
  EXPECT_EQ(m_carteira.leituras["Le"], 1);
}

TEST_F(CRelatorioBaseVencimentoTest, FalhaDaCobrancaVolta)
{
  RelatorioTeste relatorio;
  tagREG_RECPAGPS titulo = Titulo(SEXTA);
  titulo.clienteFornecedor = CONTA_POSTERGA;
  // There is no charge record under 99. The server's S_FALSE comes back as it is and the date
  // stays 0. S_FALSE passes a SUCCEEDED test, so a caller has to compare with S_OK.
  titulo.chaveCobranca = 99;
  WORD data = 0;
  EXPECT_EQ(relatorio.GetVencimentoDataValor(titulo, &data), S_FALSE);
  EXPECT_EQ(data, 0);
}

}  // namespace
