// The cash flow by accounting classification over a small company: the
// amounts of each account per day (entries, transfers, an open receivable
// partly settled, an open payable, a day off moved to the next business
// day, a branch the user may not use), the headings' and summing lines'
// totals, the balance of each day and the accumulated balance; what the
// request chooses to include; and the failures answered as failures.
#include "reportserver/treasury/CRelatorioFluxoClassificacao.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reportserver/treasury/tests/AmbienteFluxo.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/plano/ServidorPlano.h"

namespace {

constexpr char ARQUIVO[] = "fluxo.txt";
// Daily columns of 02/03 to 11/03 (07 and 08 are a weekend).
constexpr char CAMPOS_DIARIOS[] =
    "campo=101|Conta|60|E\ncampo=102|Nome|52|E\ncampo=103|D1|22|D\ncampo=104|D2|22|D\ncampo=105|D3|22|D\n"
    "campo=106|D4|22|D\ncampo=107|D5|22|D\ncampo=108|D6|22|D\ncampo=109|D7|22|D\ncampo=110|D8|22|D\n"
    "campo=117|Total|22|D\n";

class CRelatorioFluxoClassificacaoTest : public AmbienteFluxo {
 protected:
  void SetUp() override
  {
    AmbienteFluxo::SetUp();
    Leiaute("FCC", CAMPOS_DIARIOS);
  }

  // The report of a request from 02/03/2026 by day, with everything.
  HRESULT Executa(const std::function<void(REG_VEDROLPS&)>& ajusta = {})
  {
    return ExecutaFluxo<CRelatorioFluxoClassificacao>(10, ajusta);
  }
};


TEST_F(CRelatorioFluxoClassificacaoTest, ValoresPorContaEDia)
{
  ASSERT_EQ(Executa(), S_OK);
  const auto linhas = PorTitulo();
  // day:                       02/03   03/03       04/03     05/03     06/03     09/03     10/03     11/03
  const std::map<std::string, Valores> esperado = {
      {"ENTRADA DE RECURSOS",
       {"0,00", "1.000,00", "0,00", "0,00", "200,00", "50,00", "300,00", "0,00", "1.550,00"}},
      {"3", {"0,00", "1.000,00", "0,00", "0,00", "200,00", "50,00", "300,00", "0,00", "1.550,00"}},
      {"3.1", {"0,00", "1.000,00", "0,00", "0,00", "200,00", "0,00", "300,00", "0,00", "1.500,00"}},
      {"3.2", {"0,00", "0,00", "0,00", "0,00", "0,00", "50,00", "0,00", "0,00", "50,00"}},
      {"SAÍDA DE RECURSOS", {"0,00", "0,00", "300,00", "0,00", "0,00", "120,00", "0,00", "0,00", "420,00"}},
      {"4", {"0,00", "0,00", "300,00", "0,00", "0,00", "120,00", "0,00", "0,00", "420,00"}},
      {"4.1", {"0,00", "0,00", "300,00", "0,00", "0,00", "0,00", "0,00", "0,00", "300,00"}},
      {"4.2", {"0,00", "0,00", "0,00", "0,00", "0,00", "120,00", "0,00", "0,00", "120,00"}},
      {"ENTRADAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES",
       {"0,00", "0,00", "0,00", "200,00", "0,00", "0,00", "0,00", "0,00", "200,00"}},
      {"SAÍDAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES",
       {"0,00", "0,00", "0,00", "200,00", "0,00", "0,00", "0,00", "0,00", "200,00"}},
  };
  for (const auto& [titulo, valores] : esperado) {
    SCOPED_TRACE(titulo);
    ASSERT_TRUE(linhas.contains(titulo));
    EXPECT_EQ(Periodos(linhas.at(titulo)), valores);
  }
}

// The day's balance is what came in less what went out; the accumulated
// balance starts from the opening balance.
TEST_F(CRelatorioFluxoClassificacaoTest, SaldoDoDiaEAcumulado)
{
  ASSERT_EQ(Executa(), S_OK);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("SALDO NO DIA"));
  EXPECT_EQ(Periodos(linhas.at("SALDO NO DIA")),
            (Valores{"0,00", "1.000,00", "-300,00", "0,00", "200,00", "-70,00", "300,00", "0,00", " "}));
  const std::string inicial = "SALDO INICIAL - (28/02/26)";
  ASSERT_TRUE(linhas.contains(inicial));
  EXPECT_EQ(linhas.at(inicial).at(2), "1.100,00");
  EXPECT_EQ(Periodos(linhas.at("SALDO ACUMULADO")),
            (Valores{"1.100,00", "2.100,00", "1.800,00", "1.800,00", "2.000,00", "1.930,00", "2.230,00",
                     "2.230,00", " "}));
}

struct CasoOQue {
  const char* nome;
  WORD oQue;
  Valores vendas;  // line 3.1
};

class CRelatorioFluxoClassificacaoOQueTest : public CRelatorioFluxoClassificacaoTest,
                                             public testing::WithParamInterface<CasoOQue> {};

// Realised: the entry and the settlement; open: what the title still has
// to pay; anything else: nothing.
TEST_P(CRelatorioFluxoClassificacaoOQueTest, OQueOsValoresIncluem)
{
  ASSERT_EQ(Executa([](REG_VEDROLPS& pedido) { pedido.iPonteiroHistorico = GetParam().oQue; }), S_OK);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("3.1"));
  EXPECT_EQ(Periodos(linhas.at("3.1")), GetParam().vendas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CRelatorioFluxoClassificacaoOQueTest,
    testing::Values(
        CasoOQue{"Realizados", FLUXO_REALIZADO,
                 {"0,00", "1.000,00", "0,00", "0,00", "200,00", "0,00", "0,00", "0,00", "1.200,00"}},
        CasoOQue{"Abertos", FLUXO_ABERTO, {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "300,00", "0,00", "300,00"}},
        CasoOQue{"Nenhum", 3, {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}}),
    [](const testing::TestParamInfo<CasoOQue>& info) { return info.param.nome; });

// The advance processing gives the server the request's period once for
// all the advances of a run, not once per advance; what they add is
// unchanged.
TEST_F(CRelatorioFluxoClassificacaoTest, FiltroDosAdiantamentosUmaVezPorExecucao)
{
  ASSERT_EQ(Executa(), S_OK);
  const int semAdiantamentos = m_falhas->ContaChamadas(SERVIDOR_RECPAG, "SetFiltro");
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    for (const LONG numero : {30, 31, 32}) {
      tagREG_TESOURARIAPS adiantamento = Lancamento(numero, 5, 0, D(3, 3), 10);
      adiantamento.transacao = 4;
      fixture.Lancamento(adiantamento, "", Classificacao(1, 10, CONTA_VENDAS));
    }
  }
  ASSERT_EQ(Executa(), S_OK);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_RECPAG, "BuscaSaldoAdiantamentos"), 3);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_RECPAG, "SetFiltro"), 2 * semAdiantamentos + 1);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("3.1"));
  EXPECT_EQ(linhas.at("3.1").at(3), "1.030,00");
}

// Entries that fall in no shown column (before the flow, or after the last
// column the layout shows) add nothing, so neither their classification
// nor, for an advance, its balance is asked.
TEST_F(CRelatorioFluxoClassificacaoTest, LancamentoForaDasColunasNaoEClassificado)
{
  ASSERT_EQ(Executa(), S_OK);
  const auto antes = PorTitulo();
  const int classificacoes = m_falhas->ContaChamadas(SERVIDOR_TESOURARIA, "BuscaContas");
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    for (const auto& [numero, data] : {std::pair(40, D(10, 2)), std::pair(41, D(20, 3))}) {
      tagREG_TESOURARIAPS adiantamento = Lancamento(numero, 5, 0, data, 10);
      adiantamento.transacao = 4;
      fixture.Lancamento(adiantamento, "", Classificacao(1, 10, CONTA_VENDAS));
    }
  }
  ASSERT_EQ(Executa(), S_OK);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_TESOURARIA, "BuscaContas"), 2 * classificacoes);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_RECPAG, "BuscaSaldoAdiantamentos"), 0);
  const auto depois = PorTitulo();
  ASSERT_TRUE(antes.contains("3.1") && depois.contains("3.1"));
  EXPECT_EQ(depois.at("3.1"), antes.at("3.1"));
}

// Lines without movement are left out on request; the headings stay.
TEST_F(CRelatorioFluxoClassificacaoTest, SoLinhasComMovimento)
{
  ASSERT_EQ(Executa([](REG_VEDROLPS& pedido) {
              pedido.cListarApenasClassificacao = 1;
              pedido.iPonteiroHistorico = FLUXO_REALIZADO;
            }),
            S_OK);
  const auto linhas = PorTitulo();
  EXPECT_TRUE(linhas.contains("3.1"));
  EXPECT_TRUE(linhas.contains("3.2"));
  EXPECT_FALSE(linhas.contains("4.2")) << "an open payable is no movement when only what was realised counts";
  EXPECT_TRUE(linhas.contains("SAÍDA DE RECURSOS"));
}

// Without the first period field the accumulated balance still starts
// from the opening balance: the total does not depend on the layout.
TEST_F(CRelatorioFluxoClassificacaoTest, AcumuladoSemAPrimeiraColunaPartedoSaldoInicial)
{
  Leiaute("FCC", "campo=101|Conta|60|E\ncampo=104|D2|22|D\ncampo=105|D3|22|D\n");
  ASSERT_EQ(Executa(), S_OK);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("SALDO ACUMULADO"));
  EXPECT_EQ(linhas.at("SALDO ACUMULADO"), (Valores{"SALDO ACUMULADO", "2.100,00", "1.800,00"}));
}

// A failure of the opening balance is the answer, not "nothing to print",
// and no file is written.
TEST_F(CRelatorioFluxoClassificacaoTest, FalhaDoSaldoInicialEARespostaSemArquivo)
{
  m_falhas->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaQuantidade", E_FAIL, 1);
  EXPECT_EQ(Executa(), E_FAIL);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

struct CasoNomeAlternativo {
  const char* nome;
  BYTE marca608;
  const char* vendas;    // name of line 3.1, which has an alternative name
  const char* servicos;  // name of line 3.2, which has none
};

class CRelatorioFluxoClassificacaoNomeTest : public CRelatorioFluxoClassificacaoTest,
                                             public testing::WithParamInterface<CasoNomeAlternativo> {
 protected:
  void SetUp() override
  {
    CRelatorioFluxoClassificacaoTest::SetUp();
    {
      FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
      plano.NomeAlternativo(PLANO_CONTABIL, CONTA_VENDAS, "Vendas de mercadorias");
    }
    REG_MESTRE_RECPAGPS mestre = MestreComMoeda("Real");
    reinterpret_cast<BYTE*>(&mestre)[608] = GetParam().marca608;
    FixtureRecPagMestre(Caminho(), EMPRESA_SALDOS).Mestre(mestre);
  }
};

// The master record's byte 608 'S' names the accounts by their alternative
// names, where they have one.
TEST_P(CRelatorioFluxoClassificacaoNomeTest, NomeDaConta)
{
  ASSERT_EQ(Executa(), S_OK);
  const auto linhas = PorTitulo();
  ASSERT_TRUE(linhas.contains("3.1"));
  ASSERT_TRUE(linhas.contains("3.2"));
  EXPECT_EQ(linhas.at("3.1").at(1), GetParam().vendas);
  EXPECT_EQ(linhas.at("3.2").at(1), GetParam().servicos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CRelatorioFluxoClassificacaoNomeTest,
    testing::Values(CasoNomeAlternativo{"Alternativo", 'S', "Vendas de mercadorias", "Serviços"},
                    CasoNomeAlternativo{"Proprio", 'N', "Vendas", "Serviços"}),
    [](const testing::TestParamInfo<CasoNomeAlternativo>& info) { return info.param.nome; });

// A failed read of an alternative name is the answer.
TEST_F(CRelatorioFluxoClassificacaoTest, FalhaDoNomeAlternativoEARespostaSemArquivo)
{
  REG_MESTRE_RECPAGPS mestre = MestreComMoeda("Real");
  reinterpret_cast<BYTE*>(&mestre)[608] = 'S';
  FixtureRecPagMestre(Caminho(), EMPRESA_SALDOS).Mestre(mestre);
  m_falhas->FalhaNaChamada(SERVIDOR_PLANO, "BuscaNomeAlternativo", E_FAIL);
  EXPECT_EQ(Executa(), E_FAIL);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

class CRelatorioFluxoClassificacaoFalhaTest : public CRelatorioFluxoClassificacaoTest,
                                              public testing::WithParamInterface<CasoFalhaFluxo> {};

TEST_P(CRelatorioFluxoClassificacaoFalhaTest, FalhaDoServidorEARespostaSemArquivo)
{
  m_falhas->FalhaNaChamada(GetParam().servidor, GetParam().metodo, E_FAIL);
  EXPECT_EQ(Executa(), E_FAIL);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CRelatorioFluxoClassificacaoFalhaTest,
    testing::Values(CasoFalhaFluxo{"ListaDoPlano", SERVIDOR_PLANO, "BuscaListaContas"},
                    CasoFalhaFluxo{"ConfirmacaoDoPlano", SERVIDOR_PLANO, "ConfirmaClassificacao"},
                    CasoFalhaFluxo{"ClassificacaoDoLancamento", SERVIDOR_TESOURARIA, "BuscaContas"},
                    CasoFalhaFluxo{"ClassificacaoDoTitulo", SERVIDOR_RECPAG, "BuscaContas"},
                    CasoFalhaFluxo{"BaixasDoTitulo", SERVIDOR_RECPAG, "BuscaRegistrosBaixa"},
                    CasoFalhaFluxo{"Titulos", SERVIDOR_RECPAG, "BuscaRegistros"}),
    [](const testing::TestParamInfo<CasoFalhaFluxo>& info) { return info.param.nome; });

}  // namespace
