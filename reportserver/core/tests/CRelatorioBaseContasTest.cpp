/*
 * Checks the report base's cursor over a title's accounting and management lines, its lists of
 * group numbers per title and its comparison routines. The cursor tests store a title's lines as
 * text in m_dados, from which the fake servers answer; SetDadosTitulo then names the title,
 * ProximaConta loads it and SetProximaConta moves on. Read counts kept by the fakes show which
 * server was asked and how often. The comparison tests mostly need no server, except the one that
 * orders by the name of a payment form.
 */
#include "reportserver/core/CRelatorioBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/FabricaClasses.h"
#include "com/Handles.h"
#include "com/MemoriaTarefa.h"
#include "data/tests/ServidoresSarvoFalsos.h"
#include "data/tests/TesteSemVazamentos.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "reportserver/core/tests/RecPagRelatorioFalso.h"
#include "reportserver/core/tests/RelatorioTeste.h"

namespace {

const WORD MES_ANO = MontaMesAno(6, 2024);
constexpr LONG TITULO = 42;

// Opens up the base's current accounting account, so that a test can read the text the cursor
// leaves there without a server answering for the name.
class RelatorioContas : public RelatorioTeste {
 public:
  const REG_DADOS_CFRT& ContaContabil() const { return m_contaContabil; }
};

// Takes CY units of a ten-thousandth: 1000000 is 100.00.
CY Cy(LONGLONG unidades)
{
  CY valor{};
  valor.int64 = unidades;
  return valor;
}

// Accounting lines on accounts 310 and 320; three management lines of the
// first (cost centres 7, 8 and 9).
std::string TextoDuasLinhas()
{
  std::vector<REG_ZR_CONTABIL> contabeis(2);
  const WORD contas[] = {310, 320};
  for (std::size_t i = 0; i < contabeis.size(); ++i) {
    contabeis[i].vValor = Cy(1000000);
    contabeis[i].lNumero = TITULO;
    contabeis[i].iMesAno = MES_ANO;
    contabeis[i].iConta = contas[i];
    contabeis[i].cTipo = 4;
    contabeis[i].cContabilizaBaixa = 'N';
  }
  // Gives the three management lines to the first accounting line. The second keeps its 0, which
  // is why the cursor later finds no management line under account 320.
  contabeis[0].iQtdeGerencial = 3;
  std::vector<REG_ZR_GERENCIAL> gerenciais(3);
  for (std::size_t i = 0; i < gerenciais.size(); ++i) {
    // 33.33 + 33.33 + 33.34 add up to the 100.00 of the accounting line.
    gerenciais[i].vValor = Cy(i == 2 ? 333400 : 333300);
    gerenciais[i].iContaGerencial = static_cast<WORD>(7 + i);
    gerenciais[i].iConta = 310;
    gerenciais[i].cSequencia = 1;
    gerenciais[i].lLinha = 1;
  }
  CContaFin conta;
  conta.SetContabeis(2, contabeis.data());
  conta.SetGerenciais(3, gerenciais.data());
  BSTR texto = nullptr;
  conta.MontaTexto(&texto);
  // Owns the BSTR that MontaTexto handed out and releases it on return, after the returned string
  // has been built from it.
  const BstrPtr dono(texto);
  return CString(static_cast<const OLECHAR*>(texto)).Texto();
}

// Registers a fake class for each server the report asks for and compares the live task memory and
// handles before and after each test. The classes are registered while the fixture is built,
// before SetUp counts, and are removed after TearDown, so they do not disturb the comparison. A
// report is local to its test body and is therefore gone by the time TearDown counts.
class CRelatorioBaseContasTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    m_blocos = BlocosTarefaVivos();
    m_handles = TabelaHandles::Vivos();
    m_plano.nomes = {{310, "Clientes"}, {320, "Fornecedores"}, {7, "Vendas"}, {8, "Compras"}, {9, "Frota"}};
  }
  void TearDown() override
  {
    EXPECT_EQ(BlocosTarefaVivos(), m_blocos) << "task memory leaked";
    EXPECT_EQ(TabelaHandles::Vivos(), m_handles) << "handles leaked";
    TesteSemVazamentos::TearDown();
  }

  // Each state is declared before the class whose factory refers to it. Members are destroyed in
  // reverse order, so a factory never outlives its state.
  EstadoRelatorio m_recPag, m_tesouraria, m_plano, m_formas;
  EstadoRecPag m_dados;
  ClasseRegistrada m_classeRecPag{CLSID_QVZR_RecPag, FabricaComDados<RecPagRelatorioFalso>(m_recPag, m_dados)};
  ClasseRegistrada m_classeTesouraria{CLSID_QVZR_Tesouraria,
                                      FabricaComDados<TesourariaRelatorioFalsa>(m_tesouraria, m_dados)};
  ClasseRegistrada m_classePlano{CLSID_QVPQ_Plano, FabricaDe<PlanoRelatorioFalso>(m_plano)};
  EstadoSarvo m_banco;
  ClasseRegistrada m_classeBanco{CLSID_QVContasBancarias, FabricaDe<BancoFalso>(m_banco)};
  ClasseRegistrada m_classeFormas{CLSID_QVTipoCobranca, FabricaDe<FormaPagamentoFalsa>(m_formas)};
  LONG m_blocos = 0;
  LONG m_handles = 0;
};

TEST_F(CRelatorioBaseContasTest, SemSetDadosTituloNaoHaLinhas)
{
  RelatorioContas relatorio;
  // Without a title the cursor answers false and leaves a message in the account's text fields;
  // the sum of 0 below shows that neither server was asked.
  EXPECT_FALSE(relatorio.ProximaConta('C'));
  EXPECT_STREQ(relatorio.ContaContabil().nome, "faltou o SetDadosTitulo");
  EXPECT_STREQ(relatorio.ContaContabil().classificacao, "faltou o SetDadosTitulo");
  EXPECT_EQ(m_recPag.leituras["BuscaContas"] + m_tesouraria.leituras["BuscaContas"], 0);
}

TEST_F(CRelatorioBaseContasTest, CursorPorContasEGerenciais)
{
  m_dados.contas[{MES_ANO, TITULO}] = TextoDuasLinhas();
  RelatorioContas relatorio;
  // The third argument decides the server: 4 reads from receivables/payables, while 1, in the next
  // test, reads from the treasury.
  relatorio.SetDadosTitulo(MES_ANO, TITULO, 4);
  EXPECT_TRUE(relatorio.ProximaConta('C'));
  EXPECT_EQ(relatorio.GetNomeConta('C'), CString("Clientes"));
  EXPECT_EQ(relatorio.GetNomeConta('G'), CString("Vendas"));
  EXPECT_EQ(relatorio.GetValorConta('C').int64, 1000000);
  EXPECT_EQ(relatorio.GetValorConta('G').int64, 333300);

  relatorio.SetProximaConta('G');
  EXPECT_EQ(relatorio.GetNomeConta('G'), CString("Compras"));
  relatorio.SetProximaConta('G');
  EXPECT_EQ(relatorio.GetNomeConta('G'), CString("Frota"));
  EXPECT_EQ(relatorio.GetValorConta('G').int64, 333400);
  relatorio.SetProximaConta('G');
  // Indexes count from 1, so 0 means the management lines of this account have run out.
  EXPECT_EQ(relatorio.GetIndiceGerencial(), 0);

  // Moving to the next accounting line also starts its management lines afresh. Account 320 has
  // none, so the index stays 0 and the value for 'G' is 0.
  relatorio.SetProximaConta('C');
  EXPECT_EQ(relatorio.GetIndiceContabil(), 2);
  EXPECT_EQ(relatorio.GetIndiceGerencial(), 0);
  EXPECT_EQ(relatorio.GetNomeConta('C'), CString("Fornecedores"));
  EXPECT_EQ(relatorio.GetValorConta('G').int64, 0);

  relatorio.SetProximaConta('C');
  EXPECT_EQ(relatorio.GetIndiceContabil(), 0);
  // The whole walk, with its six moves, costs a single read of the title.
  EXPECT_EQ(m_recPag.leituras["BuscaContas"], 1);
  EXPECT_EQ(m_tesouraria.leituras["BuscaContas"], 0);
}

TEST_F(CRelatorioBaseContasTest, LancamentoLeDaTesouraria)
{
  m_dados.contas[{MES_ANO, TITULO}] = TextoDuasLinhas();
  RelatorioContas relatorio;
  relatorio.SetDadosTitulo(MES_ANO, TITULO, 1);
  EXPECT_TRUE(relatorio.ProximaConta('C'));
  EXPECT_EQ(m_tesouraria.leituras["BuscaContas"], 1);
  EXPECT_EQ(m_recPag.leituras["BuscaContas"], 0);
}

// A title in the groups 12, 15 and 20 gets the three numbers in the order of
// the server's list; selectors 2 and 7 ask for kind 2, the others kind 3.
TEST_F(CRelatorioBaseContasTest, NumerosDeGrupoPorTitulo)
{
  const std::pair<WORD, LONG> titulo{MES_ANO, TITULO};
  const std::pair<WORD, LONG> outro{MES_ANO, 43};
  // Title 43 is in group 12 only for kind 2 and in group 30 only for kind 3, so each list must
  // show it with a different number.
  m_dados.grupos[2] = {{12, {titulo, outro}}, {15, {titulo}}, {20, {titulo}}};
  m_dados.grupos[3] = {{30, {outro}}};
  RelatorioTeste relatorio;
  CRelatorioBase::MapaNumerosTitulo pagar, receber;
  ASSERT_EQ(relatorio.MontaListaNumerosPorTitulo(pagar, 2), S_OK);
  EXPECT_EQ(pagar.size(), 2U);
  // The map's key joins month and number in one code, as MontaCodigoMensal builds it.
  EXPECT_EQ(pagar[MontaCodigoMensal(MES_ANO, TITULO)], CString("12, 15, 20"));
  EXPECT_EQ(pagar[MontaCodigoMensal(MES_ANO, 43)], CString("12"));

  // A leftover entry: the size of 1 after the call shows that the map is emptied before it is
  // filled.
  receber[1] = "antigo";
  ASSERT_EQ(relatorio.MontaListaNumerosPorTitulo(receber, 4), S_OK);
  EXPECT_EQ(receber.size(), 1U);
  EXPECT_EQ(receber[MontaCodigoMensal(MES_ANO, 43)], CString("30"));
  EXPECT_EQ(m_recPag.leituras["BuscaDocumentosEmitidos"], 2);
  // One call per group: three groups of kind 2 and one of kind 3.
  EXPECT_EQ(m_recPag.leituras["GravaDocumentoEmitido"], 4);
}

TEST(CRelatorioBaseOrdensTest, ComparaRegistros)
{
  auto baixa = [](WORD mesAno, LONG titulo, WORD data, LONG numero) {
    tagREG_BAIXAPS registro{};
    registro.mesAno = mesAno;
    registro.numeroTitulo = titulo;
    registro.dataBaixa = data;
    registro.numeroBaixa = numero;
    return registro;
  };
  struct Caso {
    tagREG_BAIXAPS a, b;
    int sinal;
  };
  // The order is month, title, date, then number. In the first two rows the later fields point the
  // other way, so a comparison that looked at them too early would give the wrong sign.
  const Caso casos[] = {
      {baixa(1, 9, 9, 9), baixa(2, 1, 1, 1), -1},
      {baixa(2, 1, 9, 9), baixa(2, 2, 1, 1), -1},
      {baixa(2, 2, 5, 9), baixa(2, 2, 4, 1), 1},
      {baixa(2, 2, 5, 3), baixa(2, 2, 5, 7), -1},
      {baixa(2, 2, 5, 7), baixa(2, 2, 5, 7), 0},
  };
  for (const Caso& caso : casos) {
    const int ordem = CRelatorioBase::ComparaRegistros(&caso.a, &caso.b);
    // Reduces the result to -1, 0 or 1, since only the sign of a comparison has a meaning.
    EXPECT_EQ((ordem > 0) - (ordem < 0), caso.sinal);
  }
}

TEST(CRelatorioBaseOrdensTest, TitulosPorMesDeEmissaoENumero)
{
  std::vector<tagREG_RECPAGPS> titulos(3);
  titulos[0].emissao = MontaData(20, 5, 2024);
  titulos[0].numero = 9;
  titulos[1].emissao = MontaData(2, 5, 2024);
  titulos[1].numero = 3;
  titulos[2].emissao = MontaData(1, 4, 2024);
  titulos[2].numero = 50;
  std::qsort(titulos.data(), titulos.size(), sizeof(tagREG_RECPAGPS), CRelatorioBase::ComparaTitulosPorData);
  // April comes before May although its title has the highest number.
  EXPECT_EQ(titulos[0].numero, 50);
  EXPECT_EQ(titulos[1].numero, 3);  // same month: by number
  EXPECT_EQ(titulos[2].numero, 9);
}

TEST(CRelatorioBaseOrdensTest, ContasPorClassificacaoENivel)
{
  std::vector<_RegContaPS> contas(3);
  std::strcpy(contas[0].classificacao, "2.1");
  std::strcpy(contas[1].classificacao, "1.10");
  std::strcpy(contas[2].classificacao, "1.1");
  std::qsort(contas.data(), contas.size(), sizeof(_RegContaPS), CRelatorioBase::ComparaContasPorClassificacao);
  // "1.1" is the beginning of "1.10", and the shorter text goes first.
  EXPECT_STREQ(contas[0].classificacao, "1.1");
  EXPECT_STREQ(contas[1].classificacao, "1.10");
  EXPECT_STREQ(contas[2].classificacao, "2.1");
  // The level equals the number of dots: two in "1.2.03", none in "1".
  EXPECT_EQ(CRelatorioBase::GetNivelClassificacao("1.2.03"), 2);
  EXPECT_EQ(CRelatorioBase::GetNivelClassificacao("1"), 0);
}

tagREG_TESOURARIAPS Lancamento(BYTE forma, const char* texto)
{
  tagREG_TESOURARIAPS lancamento{};
  lancamento.formaPagto = forma;
  std::strcpy(lancamento.numeroDocumento, texto);
  return lancamento;
}

int Sinal(int ordem) { return (ordem > 0) - (ordem < 0); }

TEST_F(CRelatorioBaseContasTest, LancamentosPorFormaETexto)
{
  // The names run against the numbers: form 3 is "Boleto" and form 5 "Acerto", so 3 must come
  // after 5.
  m_formas.nomes = {{3, "Boleto"}, {5, "Acerto"}};
  // One report serves all the rows, so a form name read for one comparison is still there for the
  // next.
  RelatorioTeste relatorio;
  struct Caso {
    const char* nome;
    tagREG_TESOURARIAPS a, b;
    int sinal;
  };
  // In the signed row, "\xC1" counts as -63 and so goes before 'A', which is 65.
  const Caso casos[] = {
      {"sem forma primeiro", Lancamento(0, "Z"), Lancamento(3, "A"), -1},
      {"por nome da forma", Lancamento(3, "A"), Lancamento(5, "Z"), 1},
      {"sem forma: pelo texto", Lancamento(0, "ABC"), Lancamento(0, "ABD"), -1},
      {"o mais curto primeiro", Lancamento(0, "AB"), Lancamento(0, "ABC"), -1},
      {"com sinal: acima de 127 vem antes", Lancamento(0, "\xC1"), Lancamento(0, "A"), -1},
      {"iguais", Lancamento(3, "X"), Lancamento(3, "X"), 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The report itself is the context pointer, through which the comparison reaches the form
    // names.
    EXPECT_EQ(Sinal(CRelatorioBase::ComparaLancamentos(&relatorio, &caso.a, &caso.b)), caso.sinal);
  }
  EXPECT_EQ(m_formas.leituras["Le"], 2);  // each form read once
}

}  // namespace
