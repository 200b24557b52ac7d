#include "data/CZRIndices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "data/tests/TesteSemVazamentos.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureIndices.h"
#include "servers/indices/ServidorIndices.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Clock.h"

namespace {

constexpr LONGLONG kUm = 10000;  // 1.0 as CY units
const WORD PRIMEIRA = DataCompacta(1, 3, 2026);

CY Cy(LONGLONG unidades)
{
  CY valor{};
  valor.int64 = unidades;
  return valor;
}

// The company's index table: 15 slots of 20 bytes.
std::string Tabela(std::initializer_list<std::pair<int, const char*>> nomes)
{
  std::string tabela(300, '\0');
  for (const auto& [slot, nome] : nomes)
    std::memcpy(tabela.data() + slot * 20, nome, std::strlen(nome));
  return tabela;
}

// "dolar" quoted 5.25 and "euro" 2.00 for ten days, "libra" 0 for one day,
// "peso" 1.00 on the first day, 2.00 on the second and so on, so that the
// result of a conversion tells which date it used.
class CZRIndicesTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    FixtureIndices fixture(m_armazem.Caminho());
    for (WORD dia = 0; dia < 10; ++dia) {
      fixture.Cotacao("dolar", static_cast<WORD>(PRIMEIRA + dia), 52500);
      fixture.Cotacao("euro", static_cast<WORD>(PRIMEIRA + dia), 20000);
      fixture.Cotacao("iene", static_cast<WORD>(PRIMEIRA + dia), 52500);
      fixture.Cotacao("peso", static_cast<WORD>(PRIMEIRA + dia), (dia + 1) * kUm);
    }
    fixture.Cotacao("libra", PRIMEIRA, 0);
    m_indices.CarregaIndices(15, 300, m_tabela.data(), "REAL");
    m_falhas->LigaRegistro(true);
  }

  static constexpr WORD PESO = 6;

  ArmazemTemporario m_armazem;
  // Today is later than every limit date the tests give.
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 6, 0, 1, 10, 0, 0, 0}};
  EscopoFalhas m_falhas;
  const std::string m_tabela = Tabela({{0, "Real"}, {1, "Dolar"}, {3, "EURO"}, {4, "iene"}, {5, "libra"}, {6, "peso"}});
  CZRIndices m_indices;
};

TEST_F(CZRIndicesTest, ListaSemMoedaBaseNemVazios)
{
  EXPECT_EQ(m_indices.BuscaIndice("dolar"), 1);
  EXPECT_EQ(m_indices.BuscaIndice("Euro"), 3);  // slot 3 keeps its number
  EXPECT_EQ(m_indices.BuscaIndice("real"), 0);
  EXPECT_EQ(m_indices.GetDescricao(3), CString("euro"));
  EXPECT_EQ(m_indices.GetDescricao(2), CString(""));
  CY cotacao = Cy(7);
  EXPECT_EQ(m_indices.BuscaCotacao("real", PRIMEIRA, &cotacao), 0);
  EXPECT_EQ(cotacao.int64, kUm);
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
  EXPECT_EQ(cotacao.int64, kUm);
  EXPECT_EQ(m_indices.BuscaCotacao("dolar", static_cast<WORD>(PRIMEIRA + 10), &cotacao), INDICE_DATA_FORA);
  EXPECT_EQ(cotacao.int64, kUm);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_INDICES, "SelecionaIndice"), 1);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_INDICES, "BuscaCotacoes"), 1);
}

TEST_F(CZRIndicesTest, DataInicialEncurtaOPeriodo)
{
  m_indices.SetDataInicial(static_cast<WORD>(PRIMEIRA + 4));
  CY cotacao{};
  EXPECT_EQ(m_indices.BuscaCotacao("euro", static_cast<WORD>(PRIMEIRA + 3), &cotacao), INDICE_DATA_FORA);
  EXPECT_EQ(m_indices.BuscaCotacao("euro", static_cast<WORD>(PRIMEIRA + 4), &cotacao), 0);
  EXPECT_EQ(cotacao.int64, 20000);
  EXPECT_EQ(m_indices.BuscaCotacao("euro", static_cast<WORD>(PRIMEIRA + 9), &cotacao), 0);
}

TEST_F(CZRIndicesTest, FalhaDoServidorTentaDeNovoNaProximaConsulta)
{
  m_falhas->FalhaNaChamada(SERVIDOR_INDICES, "BuscaQuantidade", E_FAIL, 1);
  CY cotacao{};
  EXPECT_EQ(m_indices.BuscaCotacao("dolar", PRIMEIRA, &cotacao), INDICE_SEM_QUANTIDADE);
  EXPECT_EQ(m_indices.BuscaCotacao("dolar", PRIMEIRA, &cotacao), 0);
  EXPECT_EQ(cotacao.int64, 52500);
  m_falhas->FalhaNaChamada(SERVIDOR_INDICES, "SelecionaIndice", E_FAIL, 1);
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
  tagREG_RECPAGPS titulo = TituloEmDolar(525 * kUm, 100 * kUm);
  ASSERT_EQ(m_indices.ConverteItemTitulo(&titulo), 0);
  EXPECT_EQ(LONGLONG{titulo.valorTitulo.int64}, 100 * kUm);
  EXPECT_EQ(LONGLONG{titulo.juros.int64}, 10 * kUm);
  EXPECT_EQ(LONGLONG{titulo.valorBaixado.int64}, 50 * kUm);

  CContaFin contas;
  REG_ZR_CONTABIL linha{};
  linha.vValor = Cy(2625000);
  contas.SetContabeis(1, &linha);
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
  titulo.juros = Cy(10 * kUm);
  ASSERT_EQ(m_indices.ConverteItemTitulo(&titulo), 0);
  EXPECT_EQ(LONGLONG{titulo.juros.int64}, 525 * 1000);

  m_indices.SetIndiceConversao("dolar");
  m_indices.SetOpcoes(1, 'E', 'E', 0);
  tagREG_RECPAGPS proprio = TituloEmDolar(0, 100 * kUm);
  proprio.juros = Cy(10 * kUm);
  ASSERT_EQ(m_indices.ConverteItemTitulo(&proprio), 0);
  EXPECT_EQ(LONGLONG{proprio.valorTitulo.int64}, 100 * kUm);
  EXPECT_EQ(LONGLONG{proprio.juros.int64}, 10 * kUm);
}

TEST_F(CZRIndicesTest, DatasDeConversao)
{
  m_indices.SetOpcoes(0, 'V', 'A', PRIMEIRA);
  tagREG_RECPAGPS titulo = TituloEmDolar(kUm, kUm);
  EXPECT_EQ(m_indices.GetDataConversao(titulo), titulo.vencimento);
  titulo.tipo = 'P';
  EXPECT_EQ(m_indices.GetDataConversao(titulo), PRIMEIRA);  // today capped by the limit
  tagREG_BAIXAPS baixa{};
  baixa.dataBaixa = 123;
  EXPECT_EQ(m_indices.GetDataConversaoBaixa(titulo, baixa), PRIMEIRA);
  titulo.tipo = 'R';
  EXPECT_EQ(m_indices.GetDataConversaoBaixa(titulo, baixa), 123);
  titulo.tipo = 'X';
  EXPECT_EQ(m_indices.GetDataConversao(titulo), 0);
  EXPECT_EQ(m_indices.GetIndiceOrigem(4), 4);
  m_indices.SetOpcoes(2, 'A', 'A', 0);
  EXPECT_EQ(m_indices.GetIndiceOrigem(4), 0);
}

// A treasury entry has no kind: its amounts go at the reference date only
// when both date options are 'A', at the entry's own date otherwise.
TEST_F(CZRIndicesTest, LancamentoConvertidoNaDataDeReferenciaSoComAsDuasOpcoesA)
{
  const WORD dataLancamento = static_cast<WORD>(PRIMEIRA + 2);
  const WORD dataReferencia = static_cast<WORD>(PRIMEIRA + 5);
  const struct {
    char receber, pagar;
    WORD data;
    LONGLONG valor;  // 100.00 pesos at the quote of that date
  } casos[] = {
      {'A', 'A', dataReferencia, 600 * kUm},
      {'A', 'V', dataLancamento, 300 * kUm},
      {'E', 'A', dataLancamento, 300 * kUm},
      {'V', 'E', dataLancamento, 300 * kUm},
  };
  m_indices.SetIndiceConversao("real");
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string{caso.receber} + caso.pagar);
    m_indices.SetOpcoes(0, caso.receber, caso.pagar, dataReferencia);
    tagREG_TESOURARIAPS lancamento{};
    lancamento.dataLancamento = dataLancamento;
    lancamento.indiceMoeda = PESO;
    lancamento.valor = Cy(100 * kUm);
    lancamento.valorMoeda = Cy(100 * kUm);
    EXPECT_EQ(m_indices.GetDataConversaoLancamento(lancamento), caso.data);
    ASSERT_EQ(m_indices.ConverteItemLancamento(&lancamento), 0);
    EXPECT_EQ(LONGLONG{lancamento.valor.int64}, caso.valor);

    CContaFin contas;
    REG_ZR_CONTABIL linha{};
    linha.vValor = Cy(100 * kUm);
    contas.SetContabeis(1, &linha);
    ASSERT_EQ(m_indices.ConverteLancamento(lancamento, contas), 0);
    EXPECT_EQ(LONGLONG{contas.GetContabeis()[0].vValor.int64}, caso.valor);
  }
}

// Every amount of a settlement, the base and all the charges, discounts and
// withholdings, is converted at the settlement's date; nothing else of the
// record changes.
TEST_F(CZRIndicesTest, ConverteBaixaConverteCadaValorDaBaixa)
{
  constexpr std::size_t valores[] = {
      offsetof(tagREG_BAIXAPS, valorPrincipal),    offsetof(tagREG_BAIXAPS, valorBaseSubstituto),
      offsetof(tagREG_BAIXAPS, desconto),          offsetof(tagREG_BAIXAPS, despesasCartoriais),
      offsetof(tagREG_BAIXAPS, multa),             offsetof(tagREG_BAIXAPS, juros),
      offsetof(tagREG_BAIXAPS, devolucoes),        offsetof(tagREG_BAIXAPS, abatimentos),
      offsetof(tagREG_BAIXAPS, variacaoMonetaria), offsetof(tagREG_BAIXAPS, variacaoCambial),
      offsetof(tagREG_BAIXAPS, adiantamento),      offsetof(tagREG_BAIXAPS, comissao),
      offsetof(tagREG_BAIXAPS, despesaCobranca),   offsetof(tagREG_BAIXAPS, inadimplencia),
      offsetof(tagREG_BAIXAPS, retencoes),
  };
  const auto valorEm = [](const tagREG_BAIXAPS& baixa, std::size_t posicao) {
    LONGLONG valor = 0;
    std::memcpy(&valor, reinterpret_cast<const BYTE*>(&baixa) + posicao, sizeof valor);
    return valor;
  };
  // Every byte of the record set, each amount to a value of its own.
  tagREG_BAIXAPS baixa;
  std::memset(&baixa, 0x11, sizeof baixa);
  baixa.dataBaixa = static_cast<WORD>(PRIMEIRA + 3);  // the peso at 4.00
  for (std::size_t i = 0; i < std::size(valores); ++i) {
    const LONGLONG valor = static_cast<LONGLONG>(i + 1) * kUm;
    std::memcpy(reinterpret_cast<BYTE*>(&baixa) + valores[i], &valor, sizeof valor);
  }
  tagREG_BAIXAPS esperada = baixa;
  for (std::size_t i = 0; i < std::size(valores); ++i) {
    const LONGLONG valor = static_cast<LONGLONG>(i + 1) * 4 * kUm;
    std::memcpy(reinterpret_cast<BYTE*>(&esperada) + valores[i], &valor, sizeof valor);
  }

  m_indices.SetIndiceConversao("real");
  m_indices.SetOpcoes(0, 'E', 'E', 0);
  tagREG_RECPAGPS titulo{};
  titulo.tipo = 'R';
  titulo.emissao = PRIMEIRA;  // the peso at 1.00: a conversion at this date would change nothing
  titulo.indiceMoeda = PESO;
  ASSERT_EQ(m_indices.ConverteBaixa(titulo, &baixa), 0);
  for (std::size_t i = 0; i < std::size(valores); ++i)
    EXPECT_EQ(valorEm(baixa, valores[i]), valorEm(esperada, valores[i])) << "amount at byte " << valores[i];
  EXPECT_EQ(std::memcmp(&baixa, &esperada, sizeof baixa), 0) << "only the amounts change";

  // A settlement dated outside the quotes: the first amount's failure.
  baixa.dataBaixa = static_cast<WORD>(PRIMEIRA + 10);
  EXPECT_EQ(m_indices.ConverteBaixa(titulo, &baixa), INDICE_DATA_FORA);
}

TEST_F(CZRIndicesTest, CopiaLevaAsCotacoesSemOServidor)
{
  CY cotacao{};
  ASSERT_EQ(m_indices.BuscaCotacao("dolar", PRIMEIRA, &cotacao), 0);
  CZRIndices copia;
  copia.Copia(m_indices);
  EXPECT_EQ(copia.BuscaCotacao("dolar", static_cast<WORD>(PRIMEIRA + 2), &cotacao), 0);
  EXPECT_EQ(cotacao.int64, 52500);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_INDICES, "SelecionaIndice"), 1);
}

}  // namespace
