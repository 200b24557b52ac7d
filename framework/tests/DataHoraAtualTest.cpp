/*
 * Checks the current date and time functions, which can show a moment shifted from the clock. The
 * shift comes from a registry text of fifteen numbers: a switch, the moment to show and the real
 * moment it corresponds to, both down to the millisecond. What is shown is the clock plus the
 * distance between those two moments. The fixture supplies a registry and a virtual clock, so
 * tests write the text, move the clock and compare results. Invalid text falls back to the clock,
 * while a well-formed text with an impossible date throws.
 */
#include "framework/DataHoraAtual.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "framework/CChaveRegistro.h"
#include "framework/CQVException.h"
#include "framework/Datas.h"
#include "win32/Clock.h"
#include "win32/Crt.h"
#include "win32/LastError.h"
#include "win32/TemporaryRegistry.h"

namespace {

// Takes the day first, as the expected texts do, and reorders for SYSTEMTIME. The weekday is left
// at 0.
constexpr SYSTEMTIME Hora(WORD dia, WORD mes, WORD ano, WORD hora, WORD minuto, WORD segundo, WORD ms = 0) {
  return SYSTEMTIME{ano, mes, 0, dia, hora, minuto, segundo, ms};
}

// Returns void because ASSERT_EQ requires it; a failed write ends this helper but not the test
// that called it.
void DefineQvDateTime(const char* valor) {
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, CHAVE_AMBIENTE_MAQUINA, VALOR_QV_DATETIME, valor),
            static_cast<LONG>(ERROR_SUCCESS));
}

std::string Texto(const SYSTEMTIME& t) {
  return CrtFormat("%02u/%02u/%04u %02u:%02u:%02u.%03u", t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute, t.wSecond,
                   t.wMilliseconds);
}

struct Falha {
  std::string texto;
  int erroSO;
};

// The exception a call throws, if any (ended here).
template <typename Chamada>
std::optional<Falha> ExcecaoDe(Chamada chamada) {
  try {
    chamada();
  } catch (CQVException* e) {
    // Text and error code are copied before Delete, since the exception is thrown by pointer and
    // cannot be used afterwards.
    Falha falha{e->GetTexto().Texto(), e->GetErroSO()};
    e->Delete();
    return falha;
  }
  return std::nullopt;
}

class DataHoraAtual : public ::testing::Test {
protected:
  TemporaryRegistry registro_;
  // Thirty seconds past the 10:00:00 that most shift texts give as the real moment, so a shifted
  // result ends in :30 and shows that the clock was added.
  RelogioVirtual relogio_{Hora(13, 12, 2026, 10, 0, 30)};
};

TEST_F(DataHoraAtual, SemDeslocamentoOuDesligadoMostraORelogio) {
  // The null row has to stay first: it relies on the value not existing yet, and the later rows
  // leave theirs in the registry.
  const char* const valores[] = {
      nullptr,                                                 // value missing
      "0;31/12/2025;23:59:00:0;13/12/2026;10:00:00:0",         // switched off
      "1;31/12/2025;23:59:00:0;13/12/2026;10:00:00",           // fourteen numbers
      "1;31/12/2025 23:59:00:0;13/12/2026;10:00:00:0",         // wrong separator
      "",                                                      // empty
      "lixo",
  };
  for (const char* valor : valores) {
    SCOPED_TRACE(valor ? valor : "(sem valor)");
    if (valor) DefineQvDateTime(valor);
    EXPECT_EQ(Texto(GetCurrentTime_LocalTime()), "13/12/2026 10:00:30.000");
  }
}

TEST_F(DataHoraAtual, DeslocamentoSegueORelogio) {
  DefineQvDateTime("1;31/12/2025;23:59:00:0;13/12/2026;10:00:00:0");
  EXPECT_EQ(Texto(GetCurrentTime_LocalTime()), "31/12/2025 23:59:30.000");
  // Advances the virtual clock, carrying the shifted time over midnight and into the new year.
  Sleep(60 * 1000);
  EXPECT_EQ(Texto(GetCurrentTime_LocalTime()), "01/01/2026 00:00:30.000");
  EXPECT_EQ(GetDataAtual(TRUE), "01/01/2026");
}

TEST_F(DataHoraAtual, MostradoAntesOuDepoisDoReal) {
  // In the last row the real moment is 23:59:30 ahead of the clock, so the shown moment moves back
  // by as much: 01/03/2026 12:00:00 becomes 28/02/2026 12:00:30. Its switch of 7 shows that a
  // nonzero number other than 1 also turns the shift on.
  const struct {
    const char* valor;
    const char* esperado;
  } casos[] = {
      {"1;01/01/2026;08:00:00:0;13/12/2026;10:00:00:0", "01/01/2026 08:00:30.000"},
      {"1;20/12/2026;10:00:00:0;13/12/2026;10:00:00:0", "20/12/2026 10:00:30.000"},
      {"1;13/12/2026;10:00:00:0;13/12/2026;10:00:00:0", "13/12/2026 10:00:30.000"},
      {"1;13/12/2026;10:00:00:250;13/12/2026;10:00:00:0", "13/12/2026 10:00:30.250"},
      // the real moment may lie in the future: the shift still applies
      {"7;01/03/2026;12:00:00:0;14/12/2026;10:00:00:0", "28/02/2026 12:00:30.000"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.valor);
    DefineQvDateTime(caso.valor);
    EXPECT_EQ(Texto(GetCurrentTime_LocalTime()), caso.esperado);
  }
}

TEST_F(DataHoraAtual, ValorLidoACadaChamada) {
  // The three texts in a row would expose a cached value: a new shift, and then switching it off,
  // must take effect on the next call.
  DefineQvDateTime("1;01/01/2026;00:00:00:0;13/12/2026;10:00:00:0");
  EXPECT_EQ(GetDataAtual(TRUE), "01/01/2026");
  DefineQvDateTime("1;02/02/2026;00:00:00:0;13/12/2026;10:00:00:0");
  EXPECT_EQ(GetDataAtual(TRUE), "02/02/2026");
  DefineQvDateTime("0;02/02/2026;00:00:00:0;13/12/2026;10:00:00:0");
  EXPECT_EQ(GetDataAtual(TRUE), "13/12/2026");
}

TEST_F(DataHoraAtual, DataImpossivelLancaExcecaoEmTodaFuncao) {
  // 31 February has the right form, so it passes the parsing and fails on conversion instead of
  // falling back to the clock.
  DefineQvDateTime("1;31/02/2026;10:00:00:0;13/12/2026;10:00:00:0");
  const struct {
    const char* nome;
    void (*chamada)();
  } casos[] = {
      {"LocalFileTime", [] { GetCurrentTime_LocalFileTime(); }},
      {"LocalTime", [] { GetCurrentTime_LocalTime(); }},
      {"SystemTimeAsFileTime", [] { GetCurrentTime_SystemTimeAsFileTime(); }},
      {"SystemTime", [] { GetCurrentTime_SystemTime(); }},
      {"CTime", [] { GetCurrentTime_CTime(); }},
      {"Time", [] { GetCurrentTime_Time(); }},
      {"COleDateTime", [] { GetCurrentTime_COleDateTime(); }},
      {"GetHoraAtual", [] {
         char hora[9];
         GetHoraAtual(hora);
       }},
      {"GetMinutosAtuais", [] { GetMinutosAtuais(); }},
      {"GetDataAtual", [] { GetDataAtual(TRUE); }},
      {"GetMesAnoAtual", [] { GetMesAnoAtual(FALSE); }},
      {"GetDataAtualComoNumero", [] { GetDataAtualComoNumero(FALSE); }},
      {"GetMesAnoAtualComoNumero", [] { GetMesAnoAtualComoNumero(TRUE); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const std::optional<Falha> falha = ExcecaoDe(caso.chamada);
    ASSERT_TRUE(falha.has_value());
    // The text is the same for all the functions because the failure lies in the shift they share,
    // not in their own formatting.
    EXPECT_EQ(falha->texto, "Helper_SystemTimeToFileTime: SystemTimeToFileTime");
    EXPECT_EQ(falha->erroSO, static_cast<int>(ERROR_INVALID_PARAMETER));
  }
}

TEST_F(DataHoraAtual, NumeroGrandeDemaisNaoViraOutraData) {
  // 65567 would wrap to day 31 in a 16-bit field and pass as a real date.
  DefineQvDateTime("1;65567/12/2025;10:00:00:0;13/12/2026;10:00:00:0");
  // 65567 is 65536 + 31, so the failure proves that the size is checked before the value is
  // narrowed to 16 bits.
  const std::optional<Falha> falha = ExcecaoDe([] { GetCurrentTime_LocalTime(); });
  ASSERT_TRUE(falha.has_value());
  EXPECT_EQ(falha->texto, "Helper_SystemTimeToFileTime: SystemTimeToFileTime");
}

TEST_F(DataHoraAtual, DeslocamentoAntesDe1601FalhaNaConversao) {
  // Both dates convert, as 1601 is where FILETIME starts, but the clock is almost a day before the
  // real moment. The result falls before 1601, so the error appears on the way back to SYSTEMTIME
  // and carries a different text.
  DefineQvDateTime("1;01/01/1601;00:00:00:0;14/12/2026;10:00:00:0");
  const std::optional<Falha> falha = ExcecaoDe([] { GetCurrentTime_LocalTime(); });
  ASSERT_TRUE(falha.has_value());
  EXPECT_EQ(falha->texto, "GetCurrentTime_LocalTime: FileTimeToSystemTime");
}

TEST_F(DataHoraAtual, FormasUtcCTimeEOle) {
  DefineQvDateTime("1;31/12/2025;23:59:00:0;13/12/2026;10:00:00:0");
  // America/Sao_Paulo: UTC-3, no summer time since 2019.
  EXPECT_EQ(Texto(GetCurrentTime_SystemTime()), "01/01/2026 02:59:30.000");
  // FILETIME counts units of 100 ns, ten million per second, so three hours are 3 * 3600 *
  // 10000000.
  EXPECT_EQ(GetCurrentTime_SystemTimeAsFileTime() - GetCurrentTime_LocalFileTime(), 3ull * 3600 * 10000000);
  EXPECT_EQ(GetCurrentTime_CTime(), CTime(2025, 12, 31, 23, 59, 30));
  EXPECT_EQ(GetCurrentTime_Time(), CTime(2025, 12, 31, 23, 59, 30).GetTime());
  const COleDateTime ole = GetCurrentTime_COleDateTime();
  EXPECT_EQ(ole.GetYear(), 2025);
  EXPECT_EQ(ole.GetMonth(), 12);
  EXPECT_EQ(ole.GetDay(), 31);
  EXPECT_EQ(ole.GetHour(), 23);
  EXPECT_EQ(ole.GetMinute(), 59);
  EXPECT_EQ(ole.GetSecond(), 30);
  // COleDateTime numbers the weekdays from Sunday as 1.
  EXPECT_EQ(ole.GetDayOfWeek(), 4);  // Wednesday
}

TEST_F(DataHoraAtual, HoraEMinutos) {
  // The 999 ms must be dropped, not rounded up to second 10.
  relogio_.DefineHoraLocal(Hora(5, 3, 2026, 7, 8, 9, 999));
  char hora[12];
  std::memset(hora, 'X', sizeof hora);
  GetHoraAtual(hora);
  EXPECT_STREQ(hora, "07:08:09");
  // Eight characters and the terminator fill indexes 0 to 8; the X at 9 shows that nothing was
  // written beyond them.
  EXPECT_EQ(hora[9], 'X');
  EXPECT_EQ(GetMinutosAtuais(), 7 * 60 + 8);
  relogio_.DefineHoraLocal(Hora(5, 3, 2026, 23, 59, 59));
  // Minutes since midnight, seconds ignored: 23 * 60 + 59 = 1439, the largest possible value.
  EXPECT_EQ(GetMinutosAtuais(), 1439);
}

TEST_F(DataHoraAtual, DataEMesAnoEmTextoENumero) {
  relogio_.DefineHoraLocal(Hora(5, 3, 2026, 10, 0, 0));
  EXPECT_EQ(GetDataAtual(FALSE), "05/03/26");
  EXPECT_EQ(GetDataAtual(TRUE), "05/03/2026");
  EXPECT_EQ(GetMesAnoAtual(FALSE), "03/26");
  EXPECT_EQ(GetMesAnoAtual(TRUE), "03/2026");
  // The expected numbers come from the Monta functions, so this test requires agreement with them
  // and does not repeat their encoding.
  EXPECT_EQ(GetDataAtualComoNumero(FALSE), MontaData(5, 3, 2026));
  EXPECT_EQ(GetDataAtualComoNumero(TRUE), MontaDataAbsoluta(5, 3, 2026));
  EXPECT_EQ(GetMesAnoAtualComoNumero(FALSE), MontaMesAno(3, 2026));
  // The absolute form counts months from 1850: 176 * 12 + 3 = 2115 for March 2026.
  EXPECT_EQ(GetMesAnoAtualComoNumero(TRUE), (2026 - 1850) * 12 + 3);
  // The shift reaches the numbers too.
  DefineQvDateTime("1;28/02/2025;10:00:00:0;05/03/2026;10:00:00:0");
  EXPECT_EQ(GetDataAtualComoNumero(FALSE), MontaData(28, 2, 2025));
  EXPECT_EQ(GetMesAnoAtualComoNumero(FALSE), MontaMesAno(2, 2025));
}

}  // namespace
