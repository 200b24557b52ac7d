#include "reportserver/core/CRelatorioBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/tests/TesteSemVazamentos.h"
#include "reportserver/core/tests/RelatorioTeste.h"
#include "servers/fixtures/FixtureIndices.h"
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

// The treasury record's index table: 15 slots of 20 bytes, "euro" in slot 3
// quoted 2.00 on the first day.
class CRelatorioBaseIndiceTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    FixtureIndices(m_armazem.Caminho()).Cotacao("euro", PRIMEIRA, 20000);
  }

  ArmazemTemporario m_armazem;
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 6, 0, 1, 10, 0, 0, 0}};
};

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
TEST_F(CRelatorioBaseIndiceTest, IndiceDoPedidoPelaTabelaDaTesouraria)
{
  RelatorioIndice relatorio;
  std::memcpy(relatorio.Parametros().bytes + 3 * 20, "EURO", 4);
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

  relatorio.Pedido().cPonteiroIndice = 0;
  relatorio.PreparaConversaoIndice();
  EXPECT_EQ(relatorio.ConverteIndice(), 0);
}

}  // namespace
