/*
 * Checks the conversions between minutes of the day, text and CTime, and the current minute under
 * a virtual clock and a temporary registry.
 */
#include "framework/HorasDia.h"

#include <gtest/gtest.h>

#include "framework/CChaveRegistro.h"
#include "framework/DataHoraAtual.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"

namespace {

// Hours do not wrap at 24: 65535, the largest WORD, is 1092 hours and 15 minutes.
TEST(HorasDia, FormataHora)
{
  struct Caso {
    WORD minutos;
    const char* esperado;
  };
  const Caso casos[] = {
      {0, "00:00"}, {59, "00:59"}, {125, "02:05"}, {1500, "25:00"}, {65535, "1092:15"},
  };
  for (const Caso& caso : casos)
    EXPECT_STREQ(FormataHora(caso.minutos), caso.esperado) << caso.minutos;
}

// 1439 is the last minute of a day; 1440 gives the zero time instead of the next day.
TEST(HorasDia, MinutosParaCTimeEm1DeJaneiroDe2002)
{
  CTime hora;
  MinutosParaCTime(&hora, 90);
  EXPECT_STREQ(hora.Format("%d/%m/%Y %H:%M:%S"), "01/01/2002 01:30:00");
  MinutosParaCTime(&hora, 1439);
  EXPECT_STREQ(hora.Format("%d/%m/%Y %H:%M"), "01/01/2002 23:59");
  MinutosParaCTime(&hora, 1440);
  EXPECT_EQ(hora.GetTime(), 0);
}

TEST(HorasDia, MinutosAgoraPeloRelogioDoSistema)
{
  TemporaryRegistry registro;
  RelogioVirtual relogio(SYSTEMTIME{2026, 12, 0, 13, 10, 15, 30, 0});
  // 10 * 60 + 15; the 30 seconds are dropped.
  EXPECT_EQ(MinutosAgora(), 615);

  // The machine-wide shift moves it as every current time of the system.
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, CHAVE_AMBIENTE_MAQUINA, VALOR_QV_DATETIME,
                                          "1;31/12/2025;23:59:00:0;13/12/2026;10:15:00:0"),
            static_cast<LONG>(ERROR_SUCCESS));
  // The stored pair maps 10:15 to 23:59, which is 23 * 60 + 59.
  EXPECT_EQ(MinutosAgora(), 1439);
}

}  // namespace
