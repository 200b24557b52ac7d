/*
 * Reads daily index quotes through the indices server, which works on a selected index:
 * SelecionaIndice comes first, and the date, count and quote calls then refer to that selection.
 * The fixture class files four quotes for one index and one for another before each test. The
 * tests cover a normal read, a range past the last quote, a reversed range, an unknown name and an
 * injected failure.
 */
#include "servers/indices/ServidorIndices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureIndices.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

const WORD PRIMEIRA = DataCompacta(1, 3, 2026);

class ServidorIndicesTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    FixtureIndices fixture(m_armazem.Caminho());
    // The four quotes fall on consecutive days from PRIMEIRA. CY amounts carry four decimals, so
    // 52500 is 5.25.
    fixture.Cotacoes("dolar", PRIMEIRA, {52500, 52600, 52700, 52800});
    fixture.Cotacao("euro", PRIMEIRA, 60000);
  }
  // The caller owns the returned reference, so each test ends with Release.
  IQVIndices* Cria() { return CriaServidor<IQVIndices>(CLSID_QVIndices, IID_IQVIndices); }

  ArmazemTemporario m_armazem;
};

TEST_F(ServidorIndicesTest, CotacoesDiariasDoIndiceSelecionado)
{
  IQVIndices* const indices = Cria();
  ASSERT_NE(indices, nullptr);
  const BstrPtr nome(SysAllocString(u"dolar"));
  ASSERT_EQ(indices->SelecionaIndice(nome.get()), S_OK);
  WORD primeira = 0;
  ASSERT_EQ(indices->BuscaPrimeiraData(&primeira), S_OK);
  EXPECT_EQ(primeira, PRIMEIRA);
  LONG quantidade = 0;
  ASSERT_EQ(indices->BuscaQuantidade(&quantidade), S_OK);
  EXPECT_EQ(quantidade, 4);
  // Four days, both ends included, starting one day after the first quote. Slots 0 to 2 get 52600,
  // 52700 and 52800; slot 3 lies past the last quote and reads zero.
  WORD de = static_cast<WORD>(PRIMEIRA + 1);
  WORD ate = static_cast<WORD>(PRIMEIRA + 4);
  std::vector<CY> cotacoes(4);
  ASSERT_EQ(indices->BuscaCotacoes(&de, &ate, cotacoes.data()), S_OK);
  EXPECT_EQ(cotacoes[0].int64, 52600);
  EXPECT_EQ(cotacoes[2].int64, 52800);
  EXPECT_EQ(cotacoes[3].int64, 0);  // after the last quote
  std::swap(de, ate);
  EXPECT_EQ(indices->BuscaCotacoes(&de, &ate, cotacoes.data()), E_INVALIDARG);
  indices->Release();
}

TEST_F(ServidorIndicesTest, IndiceDesconhecidoENadaSelecionado)
{
  IQVIndices* const indices = Cria();
  ASSERT_NE(indices, nullptr);
  WORD primeira = 0;
  const BstrPtr nome(SysAllocString(u"iene"));
  // An unknown name is no error, but it leaves nothing selected, so the calls below answer
  // E_UNEXPECTED.
  ASSERT_EQ(indices->SelecionaIndice(nome.get()), S_FALSE);
  EXPECT_EQ(indices->BuscaPrimeiraData(&primeira), E_UNEXPECTED);
  LONG quantidade = 0;
  EXPECT_EQ(indices->BuscaQuantidade(&quantidade), E_UNEXPECTED);
  indices->Release();
}

// A failed read of the store is the call's failure, not an unknown index.
TEST_F(ServidorIndicesTest, FalhaDoArmazemVoltaComoFalha)
{
  EscopoFalhas falhas;
  IQVIndices* const indices = Cria();
  ASSERT_NE(indices, nullptr);
  // The fault fires once, so the same selection works on the second try.
  falhas->FalhaNaChamada(SERVIDOR_INDICES, "SelecionaIndice", E_FAIL, 1);
  const BstrPtr nome(SysAllocString(u"euro"));
  EXPECT_EQ(indices->SelecionaIndice(nome.get()), E_FAIL);
  EXPECT_EQ(indices->SelecionaIndice(nome.get()), S_OK);
  indices->Release();
}

}  // namespace
