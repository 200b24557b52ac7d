/*
 * Checks how a treasury entry and its titles become one main line with subordinate lines, and how
 * an entry's value is split over accounts. The fixture registers fake servers under the class ids
 * the report asks for, and their answers come from state members that a test fills first. Line
 * tests then call PonteiroContas, InicializaMontaRelatorio, InicializaLinha, ProcessaSubordinada
 * and FinalizaLinha in that order and read the finished line from Modelo(). Advance tests set the
 * request's period where it matters and look at the CContaFin that ProcessaAdiantamento returns.
 * CY amounts are written as int64 in units of 1/10,000, so 500000 is 50.00.
 */
#include "reportserver/core/CRelatorioBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "com/FabricaClasses.h"
#include "data/tests/ServidoresSarvoFalsos.h"
#include "data/tests/TesteSemVazamentos.h"
#include "davrelio/CTransacao.h"
#include "framework/Datas.h"
#include "reportserver/core/tests/RecPagRelatorioFalso.h"
#include "reportserver/core/tests/RelatorioTeste.h"

namespace {

constexpr BYTE PAGAMENTO = 3;
constexpr BYTE TRANSFERENCIA = 5;
constexpr WORD HISTORICO = 40;

// Cells are fixed-size byte blocks, so the text ends at the first NUL. Without a NUL, find gives
// npos and the whole cell is returned.
std::string Texto(const CelulaRelatorio& celula) { return std::string(celula.bytes.substr(0, celula.bytes.find('\0'))); }

// The record starts zeroed, so a field not set here, such as filial, stays 0 until a test fills
// it. texto is copied without a length check and must fit numeroTitulo with its terminator. The
// issue date is fixed, so titles made here differ only in number, account and text.
tagREG_RECPAGPS Titulo(LONG numero, LONG conta, const char* texto)
{
  tagREG_RECPAGPS titulo{};
  titulo.numero = numero;
  titulo.tipo = 'P';
  titulo.emissao = MontaData(2, 4, 2026);
  titulo.clienteFornecedor = conta;
  std::strcpy(titulo.numeroTitulo, texto);
  return titulo;
}

// Members are built in the order they are declared and destroyed in reverse. The state objects
// stand before the registrations that take them by reference, so they outlive the factories using
// them; keep that order when adding a fake server.
class CRelatorioBaseSubordinadaTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    // The table is set through a static call and not through a fixture member, so it would outlast
    // the test. TearDown empties it again before the base class finishes.
    CTransacao::DefineTabela({MontaTransacao(PAGAMENTO, "Pagamento de Títulos"),
                              MontaTransacao(TRANSFERENCIA, "Transferência")});
    // Seven fields chosen to tell the two kinds of line apart: the main line keeps 143, 149, 208
    // and 209, a subordinate line also has 101 and 500, and 90 appears on neither.
    m_leiautes.Cria("TES", "campo=101|Data|10|E\ncampo=143|Descricao|40|E\ncampo=149|Historico|40|E\n"
                           "campo=208|Nome|20|E\ncampo=209|Numero|10|E\ncampo=90|Outro|5|E\ncampo=500|Livre|5|E\n");
    m_historico.nomes = {{HISTORICO, "Aluguel de abril"}};
    // The keys are the account numbers the tests pass to Titulo, so the name in field 208 shows
    // which title a line was built from.
    m_plano.nomes = {{310, "Comercial Andrade"}, {320, "Distribuidora Lacerda"}, {330, "Oficina Moraes"}};
    m_lancamento.numero = 77;
    m_lancamento.dataLancamento = MontaData(5, 4, 2026);
    m_lancamento.historico = HISTORICO;
  }
  void TearDown() override
  {
    CTransacao::DefineTabela({});
    TesteSemVazamentos::TearDown();
  }

  PastaLeiautes m_leiautes;
  EstadoRelatorio m_recPag, m_tesouraria, m_plano, m_historico;
  // Shared by the two fakes registered below with FabricaComDados, so what a test stores here is
  // seen through both class ids.
  EstadoRecPag m_dados;
  EstadoSarvo m_banco;
  ClasseRegistrada m_classeRecPag{CLSID_QVZR_RecPag, FabricaComDados<RecPagRelatorioFalso>(m_recPag, m_dados)};
  ClasseRegistrada m_classeTesouraria{CLSID_QVZR_Tesouraria,
                                      FabricaComDados<TesourariaRelatorioFalsa>(m_tesouraria, m_dados)};
  ClasseRegistrada m_classePlano{CLSID_QVPQ_Plano, FabricaDe<PlanoRelatorioFalso>(m_plano)};
  ClasseRegistrada m_classeHistorico{CLSID_Historicos, FabricaDe<HistoricoRelatorioFalso>(m_historico)};
  ClasseRegistrada m_classeBanco{CLSID_QVContasBancarias, FabricaDe<BancoFalso>(m_banco)};
  EstadoRelatorio m_filial;
  ClasseRegistrada m_classeFilial{CLSID_QVYH_Filial, FabricaDe<FilialRelatorioFalsa>(m_filial)};
  tagREG_TESOURARIAPS m_lancamento{};
};

// Another transaction than a title settlement, without classification: the
// table fields of the main line only (title fields empty, 143 and 149 the
// entry history) and no subordinate line.
TEST_F(CRelatorioBaseSubordinadaTest, LancamentoSemTitulosSoNaLinhaPrincipal)
{
  m_lancamento.transacao = TRANSFERENCIA;
  RelatorioTeste relatorio;
  ASSERT_EQ(relatorio.PonteiroContas(), S_OK);
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("TES"), S_OK);
  relatorio.Montador()->InicializaLinha();
  // Passed by address because it is also a result: the call sets it to 0 once a subordinate line
  // has declared the details, as the three-title test checks.
  BYTE detalhes = 1;
  ASSERT_EQ(relatorio.ProcessaSubordinada(m_lancamento, 1, &detalhes, 1, 0, 0), S_OK);
  relatorio.Montador()->FinalizaLinha();
  const LinhaRelatorio& linha = relatorio.Modelo().Linhas().at(0);
  ASSERT_EQ(linha.celulas.size(), 4U);  // 143, 149, 208, 209: not 101, 90 or 500
  // The cell size does not follow the layout's number: field 143 takes 512 bytes where the layout
  // says 40, and field 208 takes 52 where it says 20.
  EXPECT_EQ(linha.celulas[0].tamanho, 512);
  // The expected text has 16 characters, so only that many are compared and whatever follows in
  // the cell is ignored.
  EXPECT_EQ(Texto(linha.celulas[0]).substr(0, 16), "Aluguel de abril");
  EXPECT_EQ(Texto(linha.celulas[1]).substr(0, 16), "Aluguel de abril");
  EXPECT_EQ(Texto(linha.celulas[2]), "");
  EXPECT_EQ(linha.celulas[2].tamanho, 52);
  EXPECT_TRUE(linha.subordinadas.empty());
  // The fake counts its calls by method name. Zero means that the transaction alone decided the
  // matter, before the server was asked how many titles there are.
  EXPECT_EQ(m_recPag.leituras["BuscaQuantidadeTitulosTesouraria"], 0);
}

// A settlement of three titles with the per-title flag: the first title on
// the main line, one subordinate line for each of the others; only the
// first subordinate line declares its details.
TEST_F(CRelatorioBaseSubordinadaTest, TresTitulosPorTitulo)
{
  m_lancamento.transacao = PAGAMENTO;
  // Each title has its own account and text, so a line that mixed the name of one title with the
  // number of another would fail.
  m_dados.titulosDoLancamento = {Titulo(1, 310, "NF 100"), Titulo(2, 320, "NF 200"), Titulo(3, 330, "NF 300")};
  RelatorioTeste relatorio;
  ASSERT_EQ(relatorio.PonteiroContas(), S_OK);
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("TES"), S_OK);
  relatorio.Montador()->InicializaLinha();
  BYTE detalhes = 1;
  ASSERT_EQ(relatorio.ProcessaSubordinada(m_lancamento, 1, &detalhes, 1, 0, 0), S_OK);
  relatorio.Montador()->FinalizaLinha();
  EXPECT_EQ(detalhes, 0);
  const LinhaRelatorio& linha = relatorio.Modelo().Linhas().at(0);
  ASSERT_EQ(linha.celulas.size(), 4U);
  EXPECT_EQ(Texto(linha.celulas[2]), "Comercial Andrade");
  EXPECT_EQ(Texto(linha.celulas[3]), "NF 100");
  ASSERT_EQ(linha.subordinadas.size(), 2U);
  // Index 0 holds the second title because the first one went to the main line; three titles
  // therefore give two subordinate lines.
  const LinhaSubordinada& segunda = linha.subordinadas[0];
  ASSERT_EQ(segunda.celulas.size(), 6U);  // 101 and 500 as 32-byte empty texts
  EXPECT_EQ(segunda.celulas[0].tamanho, 32);
  EXPECT_EQ(Texto(segunda.celulas[3]), "Distribuidora Lacerda");
  EXPECT_EQ(Texto(segunda.celulas[4]), "NF 200");
  EXPECT_EQ(segunda.celulas[5].tamanho, 32);
  // One detail for each of the six cells. The next line has none because the flag was already
  // cleared.
  EXPECT_EQ(segunda.detalhes.size(), 6U);
  EXPECT_TRUE(linha.subordinadas[1].detalhes.empty());
  EXPECT_EQ(Texto(linha.subordinadas[1].celulas[4]), "NF 300");
}

// Branch codes of 1,000 and above are read like the others, each once per
// report: the branches are kept by code, not in a table of 1,000 entries.
TEST_F(CRelatorioBaseSubordinadaTest, FilialAcimaDeMilLidaUmaVez)
{
  m_leiautes.Cria("FIL", "campo=204|Filial|10|E\ncampo=206|Nome|20|E\n");
  m_filial.nomes = {{1500, "Filial Santos"}};
  m_lancamento.transacao = PAGAMENTO;
  m_dados.titulosDoLancamento = {Titulo(1, 310, "NF 100"), Titulo(2, 320, "NF 200")};
  // Titulo leaves the branch at 0, so both titles are given the same code here. One ends up on the
  // main line and the other on a subordinate line, which makes the branch needed twice.
  for (tagREG_RECPAGPS& titulo : m_dados.titulosDoLancamento)
    titulo.filial = 1500;
  RelatorioTeste relatorio;
  ASSERT_EQ(relatorio.PonteiroContas(), S_OK);
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("FIL"), S_OK);
  relatorio.Montador()->InicializaLinha();
  BYTE detalhes = 1;
  ASSERT_EQ(relatorio.ProcessaSubordinada(m_lancamento, 1, &detalhes, 1, 0, 0), S_OK);
  relatorio.Montador()->FinalizaLinha();
  const LinhaRelatorio& linha = relatorio.Modelo().Linhas().at(0);
  ASSERT_EQ(linha.celulas.size(), 2U);
  EXPECT_EQ(Texto(linha.celulas[0]), "1500");
  EXPECT_EQ(Texto(linha.celulas[1]), "Filial Santos");
  ASSERT_EQ(linha.subordinadas.size(), 1U);
  EXPECT_EQ(Texto(linha.subordinadas[0].celulas[1]), "Filial Santos");
  // Both lines show the name, yet the server was read once; the second use came from what the
  // report had kept.
  EXPECT_EQ(m_filial.leituras["Le"], 1);
}

// An entry paid only with its own money: its classification rescaled to its
// own value; the filter carries the request's period.
TEST_F(CRelatorioBaseSubordinadaTest, AdiantamentoSoComAParteDoProprioLancamento)
{
  REG_ZR_CONTABIL linhas[2]{};
  // The classification adds up to 100.00 (60.00 + 40.00) while the entry is worth 50.00, so each
  // line is halved, to 30.00 and 20.00. The proportion between the accounts stays the same.
  linhas[0].vValor.int64 = 600000;
  linhas[0].iConta = 310;
  linhas[1].vValor.int64 = 400000;
  linhas[1].iConta = 320;
  CContaFin propria;
  propria.SetContabeis(2, linhas);
  m_lancamento.valor.int64 = 500000;
  // Equal to the entry's whole value, so no part of it is left to be explained by advance
  // settlements.
  m_dados.valorProprio = 500000;
  RelatorioTeste relatorio;
  relatorio.Pedido().iDataInicial = MontaData(1, 4, 2026);
  relatorio.Pedido().iDataFinal = MontaData(30, 4, 2026);
  ASSERT_EQ(relatorio.PonteiroContas(), S_OK);
  const CContaFin resultado = relatorio.ProcessaAdiantamento(m_lancamento, propria, 0, 9);
  ASSERT_EQ(resultado.GetQtdeContabeis(), 2);
  // EXPECT_EQ takes its arguments by reference; the braces hand it a copy of the amount instead of
  // a reference into the record.
  EXPECT_EQ(LONGLONG{resultado.GetContabeis()[0].vValor.int64}, 300000);
  EXPECT_EQ(LONGLONG{resultado.GetContabeis()[1].vValor.int64}, 200000);
  WORD inicial = 0;
  // The fake keeps the filter it received. The start date is copied out of the bytes at offset 64,
  // which needs no aligned WORD at that place.
  std::memcpy(&inicial, reinterpret_cast<const BYTE*>(&m_dados.filtro) + 64, sizeof inicial);
  EXPECT_EQ(inicial, MontaData(1, 4, 2026));
}

// The settlements made with advances count only when dated inside the
// request's period: one before its start and one after its end are left
// out.
TEST_F(CRelatorioBaseSubordinadaTest, AdiantamentoSoComBaixasDentroDoPeriodo)
{
  const struct {
    LONG numero;
    WORD data;
    // The first and last dates fall one day outside the period of 1 to 30 April, so a limit that
    // is off by one day would let one of them in.
    WORD conta;
  } baixas[] = {{51, MontaData(31, 3, 2026), 310}, {52, MontaData(10, 4, 2026), 320}, {53, MontaData(1, 5, 2026), 330}};
  for (const auto& [numero, data, conta] : baixas) {
    // All three titles have the same issue date, inside the period. What separates them is the
    // settlement date alone.
    tagREG_RECPAGPS titulo = Titulo(numero, conta, "NF");
    titulo.tipo = 'R';
    m_dados.titulos[numero] = titulo;
    REG_ZR_CONTABIL linha{};
    linha.vValor.int64 = 1000000;
    linha.iConta = conta;
    CContaFin classificacao;
    classificacao.SetContabeis(1, &linha);
    BSTR texto = nullptr;
    // MontaTexto allocates the string and the caller must free it. It is converted for the fake's
    // table, keyed by issue month and title number, before SysFreeString makes it invalid.
    classificacao.MontaTexto(&texto);
    m_dados.contas[{DataParaMesAno(titulo.emissao), numero}] = CString(texto).Texto();
    SysFreeString(texto);
    tagREG_BAIXAPS baixa{};
    baixa.numeroTitulo = numero;
    baixa.dataBaixa = data;
    m_dados.baixas[numero] = baixa;
    tagREG_ADIANTAMENTO_TESPS usada{};
    // Only 10.00 of the title's 100.00 was used, so its classification line must shrink from
    // 1000000 to 100000.
    usada.valor.int64 = 100000;
    usada.numero = numero;
    m_dados.baixasAdiantamento.push_back(usada);
  }
  m_lancamento.valor.int64 = 300000;
  RelatorioTeste relatorio;
  relatorio.Inicializa("EMP01", 3, 77);
  relatorio.Pedido().iDataInicial = MontaData(1, 4, 2026);
  relatorio.Pedido().iDataFinal = MontaData(30, 4, 2026);
  ASSERT_EQ(relatorio.PonteiroContas(), S_OK);
  const CContaFin resultado = relatorio.ProcessaAdiantamento(m_lancamento, CContaFin(), 0, 9);
  // Settlements left out add no line, not even one of value zero.
  ASSERT_EQ(resultado.GetQtdeContabeis(), 1);
  EXPECT_EQ(resultado.GetContabeis()[0].iConta, 320);
  EXPECT_EQ(LONGLONG{resultado.GetContabeis()[0].vValor.int64}, 100000);
}

// The entry's value repeated on the lines of its titles: positive with the
// first account, negative with the second, and negative with both (the
// second account wins).
TEST_F(CRelatorioBaseSubordinadaTest, ValorDoLancamentoPelaContaQueVale)
{
  m_leiautes.Cria("VAL", "campo=209|Numero|10|E\ncampo=110|Valor|20|E\n");
  m_lancamento.transacao = PAGAMENTO;
  // 12345000 is 1,234.50, long enough to show the thousands point and the decimal comma in the
  // text.
  m_lancamento.valor.int64 = 12345000;
  m_dados.titulosDoLancamento = {Titulo(1, 310, "NF 100"), Titulo(2, 320, "NF 200")};
  // The last case has neither account and expects an empty text, not a zero amount.
  const struct {
    WORD entrada;
    WORD saida;
    const char* valor;
  } casos[] = {{11, 0, "1.234,50"}, {0, 12, "-1.234,50"}, {11, 12, "-1.234,50"}, {0, 0, ""}};
  for (const auto& [entrada, saida, valor] : casos) {
    SCOPED_TRACE(std::to_string(entrada) + "/" + std::to_string(saida));
    m_lancamento.contaEntrada = entrada;
    m_lancamento.contaSaida = saida;
    RelatorioTeste relatorio;
    ASSERT_EQ(relatorio.PonteiroContas(), S_OK);
    ASSERT_EQ(relatorio.InicializaMontaRelatorio("VAL"), S_OK);
    relatorio.Montador()->InicializaLinha();
    BYTE detalhes = 1;
    // The last argument is 1 here and 0 in the other tests' calls.
    ASSERT_EQ(relatorio.ProcessaSubordinada(m_lancamento, 1, &detalhes, 1, 0, 1), S_OK);
    relatorio.Montador()->FinalizaLinha();
    const LinhaRelatorio& linha = relatorio.Modelo().Linhas().at(0);
    ASSERT_EQ(linha.subordinadas.size(), 1U);
    ASSERT_EQ(linha.subordinadas[0].celulas.size(), 2U);
    EXPECT_EQ(Texto(linha.subordinadas[0].celulas[1]), valor);
  }
}

// Nothing of its own and no advance settlement: one empty line.
TEST_F(CRelatorioBaseSubordinadaTest, AdiantamentoSemLinhasDaUmaLinhaVazia)
{
  m_lancamento.valor.int64 = 500000;
  RelatorioTeste relatorio;
  ASSERT_EQ(relatorio.PonteiroContas(), S_OK);
  const CContaFin resultado = relatorio.ProcessaAdiantamento(m_lancamento, CContaFin(), 0, 9);
  // The result keeps one line of value 0 although the entry is worth 50.00, so index 0 can be read
  // even when nothing was found.
  ASSERT_EQ(resultado.GetQtdeContabeis(), 1);
  EXPECT_EQ(LONGLONG{resultado.GetContabeis()[0].vValor.int64}, 0);
}

}  // namespace
