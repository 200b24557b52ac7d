/*
 * Checks the clock calls, the conversions between SYSTEMTIME and FILETIME, and those between local
 * time and UTC. A RelogioVirtual takes over Sleep, GetTickCount and the time readings while it
 * lives, so long waits cost no real time. Helpers turn dates into 64-bit FILETIME values and into
 * text, which lets the tables compare one number or one string. Tests that depend on the zone hold
 * a FusoHorario for their whole body, since TZ is shared by the process.
 */
#include "win32/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "win32/Crt.h"
#include "win32/FileTime.h"
#include "win32/LastError.h"

namespace {

// Runs a test under a given TZ and gives back the one in force before.
class FusoHorario {
public:
    explicit FusoHorario(const char* fuso) {
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* atual = std::getenv("TZ")) anterior_ = atual;
        setenv("TZ", fuso, 1);
        // The C library must be told to read TZ again, here and after the old value is put back.
        tzset();
    }
    ~FusoHorario() {
        // An unset TZ is removed rather than set to an empty text, which would be a different
        // setting.
        if (anterior_) setenv("TZ", anterior_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // A copy would put the old zone back a second time, perhaps in the middle of another test.
    FusoHorario(const FusoHorario&) = delete;
    FusoHorario& operator=(const FusoHorario&) = delete;

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> anterior_;
};

// Arguments run day, month, year, as in the expected texts, while SYSTEMTIME starts with year and
// month. The weekday is left at 0, since the conversions work it out from the date.
SYSTEMTIME Hora(WORD dia, WORD mes, WORD ano, WORD hora, WORD minuto, WORD segundo = 0, WORD milissegundo = 0) {
    return SYSTEMTIME{ano, mes, 0, dia, hora, minuto, segundo, milissegundo};
}

// The trailing "w" is the weekday with Sunday as 0, so "w4" is a Thursday.
std::string Texto(const SYSTEMTIME& hora) {
    return CrtFormat("%02d/%02d/%04d %02d:%02d:%02d.%03d w%d", hora.wDay, hora.wMonth, hora.wYear, hora.wHour,
                     hora.wMinute, hora.wSecond, hora.wMilliseconds, hora.wDayOfWeek);
}

// EXPECT is used instead of ASSERT because ASSERT cannot return from a function that gives back a
// value.
UINT64 ParaValor(const SYSTEMTIME& hora) {
    FILETIME horaArquivo{};
    EXPECT_TRUE(SystemTimeToFileTime(&hora, &horaArquivo)) << Texto(hora);
    return ValorFileTime(horaArquivo);
}

SYSTEMTIME DeValor(UINT64 valor) {
    const FILETIME horaArquivo = FileTimeDeValor(valor);
    SYSTEMTIME hora{};
    EXPECT_TRUE(FileTimeToSystemTime(&horaArquivo, &hora));
    return hora;
}

TEST(RelogioVirtual, SleepAvancaHoraETickSemEsperar) {
    FusoHorario fuso("America/Sao_Paulo");
    RelogioVirtual relogio(Hora(5, 3, 2026, 10, 0), 1000);
    const auto inicio = std::chrono::steady_clock::now();
    for (int tentativa = 0; tentativa < 500; ++tentativa) Sleep(500);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));

    // 500 sleeps of 500 ms make 250,000 ms, or 4 min 10 s: the tick goes from 1000 to 251,000 and
    // the local time from 10:00:00 to 10:04:10. UTC is three hours ahead.
    EXPECT_EQ(GetTickCount(), 1000u + 250'000u);
    SYSTEMTIME agora{};
    GetLocalTime(&agora);
    EXPECT_EQ(Texto(agora), "05/03/2026 10:04:10.000 w4");
    GetSystemTime(&agora);
    EXPECT_EQ(Texto(agora), "05/03/2026 13:04:10.000 w4");
}

TEST(RelogioVirtual, SleepDeVariasThreadsSomaTudo) {
    RelogioVirtual relogio(Hora(1, 1, 2026, 0, 0));
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([] {
            for (int vez = 0; vez < 1000; ++vez) Sleep(3);
        });
    }
    for (std::thread& thread : threads) thread.join();
    // 4 threads x 1000 sleeps x 3 ms is 12,000 ms; a lost update between threads would leave less.
    // The tick starts at 0 when none is given.
    EXPECT_EQ(GetTickCount(), 12'000u);
}

// The count wraps at 2^32 ms; an unsigned difference still measures right.
TEST(RelogioVirtual, TickCountDaVoltaEmTrintaEDoisBits) {
    RelogioVirtual relogio(Hora(1, 1, 2026, 0, 0), 0xFFFF'FF00u);
    const DWORD inicio = GetTickCount();
    Sleep(0x200);
    EXPECT_EQ(GetTickCount(), 0x100u);
    // 0xFFFFFF00 + 0x200 passes 2^32 and leaves 0x100, yet 0x100 - 0xFFFFFF00 in 32 bits is still
    // 0x200.
    EXPECT_EQ(GetTickCount() - inicio, 0x200u);
}

TEST(RelogioVirtual, DefinicoesEAninhamento) {
    FusoHorario fuso("America/Sao_Paulo");
    RelogioVirtual externo(Hora(1, 1, 2026, 8, 0), 7);
    {
        RelogioVirtual interno(Hora(31, 12, 2025, 23, 59, 30));
        interno.DefineTickCount(42);
        Sleep(45'000);
        SYSTEMTIME agora{};
        GetLocalTime(&agora);
        // 23:59:30 plus 45 s crosses midnight and the year, and the tick set to 42 becomes 45,042.
        EXPECT_EQ(Texto(agora), "01/01/2026 00:00:15.000 w4");
        EXPECT_EQ(GetTickCount(), 45'042u);
        interno.DefineHoraLocal(Hora(29, 2, 2024, 12, 0));
        GetLocalTime(&agora);
        EXPECT_EQ(Texto(agora), "29/02/2024 12:00:00.000 w4");
    }
    // With the inner clock gone the outer one rules again, untouched by the sleep made inside the
    // block.
    SYSTEMTIME agora{};
    GetLocalTime(&agora);
    EXPECT_EQ(Texto(agora), "01/01/2026 08:00:00.000 w4");
    EXPECT_EQ(GetTickCount(), 7u);
}

TEST(RelogioVirtual, HoraLocalInexistenteRecusada) {
    EXPECT_THROW(RelogioVirtual(Hora(31, 2, 2026, 0, 0)), std::invalid_argument);
    EXPECT_THROW(RelogioVirtual(Hora(1, 1, 2026, 0, 0)).DefineHoraLocal(Hora(1, 13, 2026, 0, 0)), std::invalid_argument);
}

TEST(RelogioDoSistema, SleepEsperaEOTickAcompanha) {
    const DWORD inicio = GetTickCount();
    Sleep(20);
    EXPECT_GE(GetTickCount() - inicio, 20u);
    SYSTEMTIME agora{};
    GetLocalTime(&agora);
    EXPECT_GE(agora.wYear, 2024);
}

struct CasoHoraInvalida {
    const char* nome;
    SYSTEMTIME hora;
};

class HoraInvalida : public testing::TestWithParam<CasoHoraInvalida> {};

// The output starts with marker values, so a failed conversion that still wrote to it would be
// noticed.
TEST_P(HoraInvalida, SystemTimeToFileTimeFalha) {
    FILETIME horaArquivo{0x1234, 0x5678};
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(SystemTimeToFileTime(&GetParam().hora, &horaArquivo));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(horaArquivo.dwLowDateTime, 0x1234u);
}

// The cases sit just past each limit: 1900 divides by 100 but not by 400, so it has no 29
// February, and the years accepted run from 1601 to 30827.
INSTANTIATE_TEST_SUITE_P(Casos, HoraInvalida, testing::Values(
    CasoHoraInvalida{"TrintaEUmDeFevereiro", Hora(31, 2, 2026, 0, 0)},
    CasoHoraInvalida{"VinteENoveDeFevereiroDeAnoComum", Hora(29, 2, 2026, 0, 0)},
    CasoHoraInvalida{"MilNovecentosNaoEhBissexto", Hora(29, 2, 1900, 0, 0)},
    CasoHoraInvalida{"TrintaEUmDeAbril", Hora(31, 4, 2026, 0, 0)},
    CasoHoraInvalida{"MesTreze", Hora(1, 13, 2026, 0, 0)},
    CasoHoraInvalida{"MesZero", Hora(1, 0, 2026, 0, 0)},
    CasoHoraInvalida{"DiaZero", Hora(0, 1, 2026, 0, 0)},
    CasoHoraInvalida{"AnoAntesDe1601", Hora(31, 12, 1600, 0, 0)},
    CasoHoraInvalida{"AnoDepoisDe30827", Hora(1, 1, 30828, 0, 0)},
    CasoHoraInvalida{"Hora24", Hora(1, 1, 2026, 24, 0)},
    CasoHoraInvalida{"Minuto60", Hora(1, 1, 2026, 0, 60)},
    CasoHoraInvalida{"Segundo60", Hora(1, 1, 2026, 0, 0, 60)},
    CasoHoraInvalida{"Milissegundo1000", Hora(1, 1, 2026, 0, 0, 0, 1000)}),
    [](const testing::TestParamInfo<CasoHoraInvalida>& info) { return std::string(info.param.nome); });

struct CasoFileTime {
    SYSTEMTIME hora;
    UINT64 valor;
    const char* texto;  // the SYSTEMTIME read back, weekday included
};

class FileTimeDeData : public testing::TestWithParam<CasoFileTime> {};

TEST_P(FileTimeDeData, IdaEVoltaComDiaDaSemana) {
    EXPECT_EQ(ParaValor(GetParam().hora), GetParam().valor);
    EXPECT_EQ(Texto(DeValor(GetParam().valor)), GetParam().texto);
}

// Values count 100 ns units from 1 January 1601. For 1970 that is 134,774 days x 86,400 s x
// 10,000,000 = 116,444,736,000,000,000.
INSTANTIATE_TEST_SUITE_P(Casos, FileTimeDeData, testing::Values(
    CasoFileTime{Hora(1, 1, 1601, 0, 0), 0, "01/01/1601 00:00:00.000 w1"},
    CasoFileTime{Hora(1, 1, 1970, 0, 0), 116'444'736'000'000'000ULL, "01/01/1970 00:00:00.000 w4"},
    CasoFileTime{Hora(29, 2, 2000, 12, 30, 15, 250), 125'963'010'152'500'000ULL, "29/02/2000 12:30:15.250 w2"},
    CasoFileTime{Hora(5, 3, 2026, 0, 0), 134'171'424'000'000'000ULL, "05/03/2026 00:00:00.000 w4"},
    CasoFileTime{Hora(31, 12, 30827, 23, 59, 59, 999), 0x7FFF'35F4'F06C'58F0ULL, "31/12/30827 23:59:59.999 w5"}));

TEST(FileTimeToSystemTime, FalhaDeDoisALaSessentaETresEmDiante) {
    const FILETIME grande = FileTimeDeValor(0x8000'0000'0000'0000ULL);
    SYSTEMTIME hora{};
    EXPECT_FALSE(FileTimeToSystemTime(&grande, &hora));
    // The largest value with the top bit clear still converts, although it falls in 30828, a year
    // that SystemTimeToFileTime refuses.
    EXPECT_EQ(Texto(DeValor(0x7FFF'FFFF'FFFF'FFFFULL)), "14/09/30828 02:48:05.477 w4");
}

struct CasoFuso {
    const char* nome;
    SYSTEMTIME local;
    SYSTEMTIME utc;
    const char* localDeVolta;  // the UTC instant read back as local time
};

class HoraLocalEUtc : public testing::TestWithParam<CasoFuso> {};

// Each case goes from local time to UTC and back. The way back has its own expected text because a
// skipped hour does not return to where it began.
TEST_P(HoraLocalEUtc, ConverteComODeslocamentoDaData) {
    FusoHorario fuso("America/Sao_Paulo");
    const FILETIME local = FileTimeDeValor(ParaValor(GetParam().local));
    FILETIME utc{};
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    EXPECT_EQ(Texto(DeValor(ValorFileTime(utc))), Texto(DeValor(ParaValor(GetParam().utc))));
    FILETIME volta{};
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &volta));
    EXPECT_EQ(Texto(DeValor(ValorFileTime(volta))), GetParam().localDeVolta);
}

// In summer time the offset is two hours, so 12:00 is 14:00 UTC; otherwise it is three. The
// skipped 00:30 is taken with the three-hour offset as 03:30 UTC, which reads back as 01:30 under
// the new one.
INSTANTIATE_TEST_SUITE_P(SaoPaulo, HoraLocalEUtc, testing::Values(
    CasoFuso{"HorarioDeVerao", Hora(15, 1, 2015, 12, 0), Hora(15, 1, 2015, 14, 0), "15/01/2015 12:00:00.000 w4"},
    CasoFuso{"ForaDoHorarioDeVerao", Hora(15, 7, 2015, 12, 0), Hora(15, 7, 2015, 15, 0), "15/07/2015 12:00:00.000 w3"},
    CasoFuso{"SemHorarioDeVeraoDesde2019", Hora(15, 1, 2026, 12, 0), Hora(15, 1, 2026, 15, 0),
             "15/01/2026 12:00:00.000 w4"},
    // Midnight of 19/10/2014 did not exist: the clocks went from 00:00 to 01:00.
    CasoFuso{"HoraPulada", Hora(19, 10, 2014, 0, 30), Hora(19, 10, 2014, 3, 30), "19/10/2014 01:30:00.000 w0"},
    // 23:00-23:59 of 21/02/2015 happened twice; the first is taken.
    CasoFuso{"HoraRepetida", Hora(21, 2, 2015, 23, 30), Hora(22, 2, 2015, 1, 30), "21/02/2015 23:30:00.000 w6"}),
    [](const testing::TestParamInfo<CasoFuso>& info) { return std::string(info.param.nome); });

TEST(HoraLocalEUtc, ValoresForaDoIntervaloFalham) {
    FusoHorario fuso("America/Sao_Paulo");
    const FILETIME comeco = FileTimeDeValor(0);
    const FILETIME fim = FileTimeDeValor(0x8000'0000'0000'0000ULL);
    FILETIME saida{};
    // São Paulo is behind UTC, so the local time of value 0 would lie before 1601 and fail. The
    // opposite direction moves forward and succeeds.
    EXPECT_FALSE(FileTimeToLocalFileTime(&comeco, &saida));
    EXPECT_FALSE(FileTimeToLocalFileTime(&fim, &saida));
    EXPECT_FALSE(LocalFileTimeToFileTime(&fim, &saida));
    EXPECT_TRUE(LocalFileTimeToFileTime(&comeco, &saida));
}

}  // namespace
