/*
 * Checks how currency indices are found by name, how their quotes are read and kept, and how
 * amounts, titles and classifications are converted with them. The fixture writes quotes to a
 * temporary store, loads the company's index table into m_indices and then starts recording server
 * calls, so tests can count calls or make one fail. The index and date options must be set before
 * a title is converted, because they choose the target and the day of the quote. The last test
 * takes the same route from a report's request and treasury parameters.
 */
#include "reportserver/core/CZRIndices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/tests/TesteSemVazamentos.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureIndices.h"
#include "servers/indices/ServidorIndices.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "reportserver/core/tests/RelatorioTeste.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr LONGLONG kUm = 10000;  // 1.0 as CY units
// Compact dates count days, so PRIMEIRA + 9 is the last of the ten quoted days and PRIMEIRA + 10
// the first without a quote.
const WORD PRIMEIRA = DataCompacta(1, 3, 2026);

// Takes raw units, not whole currency: Cy(52500) is 5.25, and 100 * kUm is 100.00.
CY Cy(LONGLONG unidades)
{
  CY valor{};
  valor.int64 = unidades;
  return valor;
}

// The company's index table: 15 slots of 20 bytes.
std::string Tabela(std::initializer_list<std::pair<int, const char*>> nomes)
{
  // 15 slots of 20 bytes make 300. The zero fill ends each name, as the copy below brings no
  // terminator; a name must be shorter than 20 characters and a slot between 0 and 14.
  std::string tabela(300, '\0');
  for (const auto& [slot, nome] : nomes)
    std::memcpy(tabela.data() + slot * 20, nome, std::strlen(nome));
  return tabela;
}

// "dolar" quoted 5.25 and "euro" 2.00 for ten days, "libra" 0 for one day.
class CZRIndicesTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    FixtureIndices fixture(m_armazem.Caminho());
    for (WORD dia = 0; dia < 10; ++dia) {
      fixture.Cotacao("dolar", static_cast<WORD>(PRIMEIRA + dia), 52500);
      fixture.Cotacao("euro", static_cast<WORD>(PRIMEIRA + dia), 20000);
      // Same quote as "dolar", for the conversion between two indices that are worth the same.
      fixture.Cotacao("iene", static_cast<WORD>(PRIMEIRA + dia), 52500);
    }
    // A quote of zero exists but cannot be divided by; ConverteValor must leave the amount as it
    // was.
    fixture.Cotacao("libra", PRIMEIRA, 0);
    m_indices.CarregaIndices(15, 300, m_tabela.data(), "REAL");
    // Switched on last, so the counts in the tests contain nothing from the set-up.
    m_falhas->LigaRegistro(true);
  }

  ArmazemTemporario m_armazem;
  EscopoFalhas m_falhas;
  // Slot 2 is left empty on purpose, to show that later indices keep their slot number. The mixed
  // case shows that names are compared without regard to it.
  const std::string m_tabela = Tabela({{0, "Real"}, {1, "Dolar"}, {3, "EURO"}, {4, "iene"}, {5, "libra"}});
  CZRIndices m_indices;
};

TEST_F(CZRIndicesTest, ListaSemMoedaBaseNemVazios)
{
  EXPECT_EQ(m_indices.BuscaIndice("dolar"), 1);
  EXPECT_EQ(m_indices.BuscaIndice("Euro"), 3);  // slot 3 keeps its number
  EXPECT_EQ(m_indices.BuscaIndice("real"), 0);
  EXPECT_EQ(m_indices.GetDescricao(3), CString("euro"));
  EXPECT_EQ(m_indices.GetDescricao(2), CString(""));
  // Starts from a value that is neither 0 nor 1.0, so the check below proves that the call wrote
  // the quote.
  CY cotacao = Cy(7);
  EXPECT_EQ(m_indices.BuscaCotacao("real", PRIMEIRA, &cotacao), 0);
  EXPECT_EQ(cotacao.int64, kUm);
  // The base currency is answered with 1.0 without asking the server.
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_INDICES, "SelecionaIndice"), 0);
}

TEST_F(CZRIndicesTest, CotacoesLidasUmaVezPorIndiceEDatasForaDoPeriodo)
{
  CY cotacao{};
  EXPECT_EQ(m_indices.BuscaCotacao("dolar", PRIMEIRA, &cotacao), 0);
  EXPECT_EQ(cotacao.int64, 52500);
  EXPECT_EQ(m_indices.BuscaTaxa(1, static_cast<WORD>(PRIMEIRA + 9), &cotacao), 0);
  EXPECT_EQ(cotacao.int64, 52500);
  EXPECT_EQ(m_indices.BuscaCotacao("dolar", static_cast<WORD>(PRIMEIRA - 1), &cotacao), INDICE_DATA_FORA);
  // Outside the quoted days the call reports the date and still sets the quote to 1.0, so a
  // multiplication with it would leave the amount unchanged.
  EXPECT_EQ(cotacao.int64, kUm);
  EXPECT_EQ(m_indices.BuscaCotacao("dolar", static_cast<WORD>(PRIMEIRA + 10), &cotacao), INDICE_DATA_FORA);
  EXPECT_EQ(cotacao.int64, kUm);
  // Four lookups, by name and by number, cost one selection and one read: the first lookup brings
  // the whole period and the others use it.
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_INDICES, "SelecionaIndice"), 1);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_INDICES, "BuscaCotacoes"), 1);
}

TEST_F(CZRIndicesTest, DataInicialEncurtaOPeriodo)
{
  // Set before the first lookup, since that is when the quotes are read. Day +3 has a quote in the
  // store and is refused only because of this start date.
  m_indices.SetDataInicial(static_cast<WORD>(PRIMEIRA + 4));
  CY cotacao{};
  EXPECT_EQ(m_indices.BuscaCotacao("euro", static_cast<WORD>(PRIMEIRA + 3), &cotacao), INDICE_DATA_FORA);
  EXPECT_EQ(m_indices.BuscaCotacao("euro", static_cast<WORD>(PRIMEIRA + 4), &cotacao), 0);
  EXPECT_EQ(cotacao.int64, 20000);
  EXPECT_EQ(m_indices.BuscaCotacao("euro", static_cast<WORD>(PRIMEIRA + 9), &cotacao), 0);
}

TEST_F(CZRIndicesTest, FalhaDoServidorTentaDeNovoNaProximaConsulta)
{
  // One failing call. The second lookup succeeds because the failure is not remembered as an index
  // without quotes.
  m_falhas->FalhaNaChamada(SERVIDOR_INDICES, "BuscaQuantidade", E_FAIL, 1);
  CY cotacao{};
  EXPECT_EQ(m_indices.BuscaCotacao("dolar", PRIMEIRA, &cotacao), INDICE_SEM_QUANTIDADE);
  EXPECT_EQ(m_indices.BuscaCotacao("dolar", PRIMEIRA, &cotacao), 0);
  EXPECT_EQ(cotacao.int64, 52500);
  m_falhas->FalhaNaChamada(SERVIDOR_INDICES, "SelecionaIndice", E_FAIL, 1);
  // Asks for "euro" because the quotes of "dolar" are already kept, and a lookup of it would not
  // reach the failing call.
  EXPECT_EQ(m_indices.BuscaCotacao("euro", PRIMEIRA, &cotacao), INDICE_NAO_ACEITO);
}

TEST_F(CZRIndicesTest, ConverteValor)
{
  struct Caso {
    const char* nome;
    WORD origem;
    const char* destino;
    WORD data;
    LONGLONG valor, esperado;
  };
  // The amount is multiplied by the source quote and divided by the target quote: 100.00 x 5.25 /
  // 2.00 = 262.50, and 525.00 / 5.25 = 100.00 from the base currency. The other four cases return
  // 0 as well and leave the amount as it was.
  const Caso casos[] = {
      {"5,25 para 2,00", 1, "euro", PRIMEIRA, 100 * kUm, 2625000},
      {"moeda base para dolar", 0, "dolar", PRIMEIRA, 525 * kUm, 100 * kUm},
      {"cotações iguais", 1, "iene", PRIMEIRA, 100 * kUm, 100 * kUm},
      {"cotação zero", 1, "libra", PRIMEIRA, 100 * kUm, 100 * kUm},
      {"mesmo índice", 1, "DOLAR", PRIMEIRA, 100 * kUm, 100 * kUm},
      {"data zero", 1, "euro", 0, 100 * kUm, 100 * kUm},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CY valor = Cy(caso.valor);
    EXPECT_EQ(m_indices.ConverteValor(valor, caso.data, caso.origem, caso.destino), 0);
    EXPECT_EQ(valor.int64, caso.esperado);
  }
}

tagREG_RECPAGPS TituloEmDolar(LONGLONG valor, LONGLONG valorMoeda)
{
  tagREG_RECPAGPS titulo{};
  titulo.tipo = 'R';
  titulo.emissao = PRIMEIRA;
  titulo.vencimento = static_cast<WORD>(PRIMEIRA + 5);
  titulo.indiceMoeda = 1;
  titulo.valorTitulo = Cy(valor);
  titulo.valorMoeda = Cy(valorMoeda);
  // The interest is a tenth of the value and the settled amount a half, so the expected results
  // can be worked out from valor.
  titulo.juros = Cy(valor / 10);
  titulo.valorBaixado = Cy(valor / 2);
  return titulo;
}

// A title in the target index itself: its value in currency, its other
// amounts in proportion, no quote read.
TEST_F(CZRIndicesTest, TituloNoProprioIndice)
{
  m_indices.SetIndiceConversao("dolar");
  m_indices.SetOpcoes(1, 'E', 'E', 0);
  // The title's own rate is 100/525, so interest of 52.50 becomes 10.00 and the settled 262.50
  // becomes 50.00.
  tagREG_RECPAGPS titulo = TituloEmDolar(525 * kUm, 100 * kUm);
  ASSERT_EQ(m_indices.ConverteItemTitulo(&titulo), 0);
  EXPECT_EQ(LONGLONG{titulo.valorTitulo.int64}, 100 * kUm);
  EXPECT_EQ(LONGLONG{titulo.juros.int64}, 10 * kUm);
  EXPECT_EQ(LONGLONG{titulo.valorBaixado.int64}, 50 * kUm);

  CContaFin contas;
  REG_ZR_CONTABIL linha{};
  linha.vValor = Cy(2625000);
  contas.SetContabeis(1, &linha);
  // Comes after ConverteItemTitulo on the same object. The title's value already reads 100.00 by
  // now, yet the line is still scaled by 100/525, from 262.50 to 50.00.
  ASSERT_EQ(m_indices.ConverteValoresTitulo(titulo, contas), 0);
  EXPECT_EQ(LONGLONG{contas.GetContabeis()[0].vValor.int64}, 50 * kUm);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_INDICES, "SelecionaIndice"), 0);
}

// Into the national currency, at the issue date: the title's own rate
// (value in currency over value) scales each amount, then the quote of its
// index converts it.
TEST_F(CZRIndicesTest, TituloParaMoedaBase)
{
  m_indices.SetIndiceConversao("real");
  m_indices.SetOpcoes(0, 'E', 'E', 0);
  // The own rate is 100/500 = 0.2 and differs from the quote, so both steps show: 500.00 x 0.2 x
  // 5.25 = 525.00, and interest 50.00 x 0.2 x 5.25 = 52.50.
  tagREG_RECPAGPS titulo = TituloEmDolar(500 * kUm, 100 * kUm);
  ASSERT_EQ(m_indices.ConverteItemTitulo(&titulo), 0);
  EXPECT_EQ(LONGLONG{titulo.valorTitulo.int64}, 525 * kUm);  // 100 dollars at 5.25
  EXPECT_EQ(LONGLONG{titulo.juros.int64}, 525 * 1000);       // 10 dollars
}

// A title or entry of value 0 has no rate of its own: its amounts are not
// multiplied by a factor of 0.
TEST_F(CZRIndicesTest, RegistroDeValorZeroNaoZeraOsValores)
{
  m_indices.SetIndiceConversao("real");
  m_indices.SetOpcoes(0, 'E', 'E', 0);
  tagREG_RECPAGPS titulo = TituloEmDolar(0, 100 * kUm);
  // A value of 0 also made the interest 0 in TituloEmDolar, so it is set by hand. With no own rate
  // only the quote applies: 10.00 x 5.25 = 52.50.
  titulo.juros = Cy(10 * kUm);
  ASSERT_EQ(m_indices.ConverteItemTitulo(&titulo), 0);
  EXPECT_EQ(LONGLONG{titulo.juros.int64}, 525 * 1000);

  m_indices.SetIndiceConversao("dolar");
  m_indices.SetOpcoes(1, 'E', 'E', 0);
  tagREG_RECPAGPS proprio = TituloEmDolar(0, 100 * kUm);
  proprio.juros = Cy(10 * kUm);
  ASSERT_EQ(m_indices.ConverteItemTitulo(&proprio), 0);
  // The value still comes from the amount in currency, while the interest stays at 10.00.
  EXPECT_EQ(LONGLONG{proprio.valorTitulo.int64}, 100 * kUm);
  EXPECT_EQ(LONGLONG{proprio.juros.int64}, 10 * kUm);
}

TEST_F(CZRIndicesTest, DatasDeConversao)
{
  // The first letter is used for titles of type 'R' and the second for type 'P': 'V' takes the due
  // date and 'A' today, not later than the limit given last.
  m_indices.SetOpcoes(0, 'V', 'A', PRIMEIRA);
  tagREG_RECPAGPS titulo = TituloEmDolar(kUm, kUm);
  EXPECT_EQ(m_indices.GetDataConversao(titulo), titulo.vencimento);
  titulo.tipo = 'P';
  EXPECT_EQ(m_indices.GetDataConversao(titulo), PRIMEIRA);  // today capped by the limit
  tagREG_BAIXAPS baixa{};
  baixa.dataBaixa = 123;
  EXPECT_EQ(m_indices.GetDataConversaoBaixa(titulo, baixa), PRIMEIRA);
  titulo.tipo = 'R';
  // For type 'R' with 'V' the settlement's own date is used, not the title's due date.
  EXPECT_EQ(m_indices.GetDataConversaoBaixa(titulo, baixa), 123);
  titulo.tipo = 'X';
  // An unknown type gives date 0, which ConverteValor treats as no conversion.
  EXPECT_EQ(m_indices.GetDataConversao(titulo), 0);
  EXPECT_EQ(m_indices.GetIndiceOrigem(4), 4);
  m_indices.SetOpcoes(2, 'A', 'A', 0);
  // With option 2 the source is the base currency, index 0, whatever index is passed in.
  EXPECT_EQ(m_indices.GetIndiceOrigem(4), 0);
}

TEST_F(CZRIndicesTest, CopiaLevaAsCotacoesSemOServidor)
{
  CY cotacao{};
  ASSERT_EQ(m_indices.BuscaCotacao("dolar", PRIMEIRA, &cotacao), 0);
  CZRIndices copia;
  // The copy never called CarregaIndices, so it takes over the index table along with the quotes.
  // A day not asked for before is found too, and the count of server calls stays at 1.
  copia.Copia(m_indices);
  EXPECT_EQ(copia.BuscaCotacao("dolar", static_cast<WORD>(PRIMEIRA + 2), &cotacao), 0);
  EXPECT_EQ(cotacao.int64, 52500);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_INDICES, "SelecionaIndice"), 1);
}

}  // namespace

namespace {

// Opens the members that PreparaConversaoIndice reads and fills. The report converts with its own
// m_zrIndices, not with the fixture's m_indices.
class RelatorioIndice : public RelatorioTeste {
 public:
  REG_PARAMETROS_TESOURARIA& Parametros() { return m_regParametrosTesouraria; }
  const CString& Indice() const { return m_strIndice; }
  BYTE ConverteIndice() const { return m_bConverteIndice; }
  WORD IndiceConversao() const { return m_wIndiceConversao; }
  CZRIndices& Indices() { return m_zrIndices; }
};

// The request's index 3 of the treasury record's table: its name kept in
// upper case, and amounts converted into it at the request's final date.
TEST_F(CZRIndicesTest, IndiceDoPedidoPelaTabelaDaTesouraria)
{
  RelatorioIndice relatorio;
  // The index table takes the first 300 bytes of the parameters, and the name of the base currency
  // stands at offset 432. Both must be in place before PreparaConversaoIndice.
  std::memcpy(relatorio.Parametros().bytes, m_tabela.data(), m_tabela.size());
  std::memcpy(relatorio.Parametros().bytes + 432, "Real", 4);
  relatorio.Pedido().cPonteiroIndice = 3;
  relatorio.Pedido().iDataFinal = PRIMEIRA;
  relatorio.PreparaConversaoIndice();
  EXPECT_EQ(relatorio.ConverteIndice(), 1);
  EXPECT_EQ(relatorio.Indice(), CString("EURO"));
  EXPECT_EQ(relatorio.IndiceConversao(), 3);
  CY valor = Cy(200 * kUm);
  EXPECT_EQ(relatorio.Indices().ConverteValor(valor, PRIMEIRA, 0, "euro"), 0);
  EXPECT_EQ(valor.int64, 100 * kUm);  // 200.00 of the national currency at 2.00 the euro

  // Index 0 is the base currency, so there is nothing to convert. Using the same report shows that
  // the flag is cleared and not left over from the call before.
  relatorio.Pedido().cPonteiroIndice = 0;
  relatorio.PreparaConversaoIndice();
  EXPECT_EQ(relatorio.ConverteIndice(), 0);
}

}  // namespace
