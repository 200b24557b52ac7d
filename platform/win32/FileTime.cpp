/*
 * Converts between calendar fields, FILETIME counts and local time, on the proleptic Gregorian
 * calendar. Dates pass through a day number counted from 1 January 1601, which DiasDesde1601 and
 * DataDeDias1601 compute in opposite directions. Local conversions ask the C library for the
 * offset at an instant and shift the count by it through Desloca. Public functions check pointers
 * and ranges first and write the result only on success.
 */
#include "win32/FileTime.h"

#include <ctime>

#include "win32/LastError.h"

namespace {

// A FILETIME counts units of 100 nanoseconds.
constexpr INT64 kUnidadesPorSegundo = 10'000'000;
constexpr INT64 kSegundosPorDia = 86'400;
// 369 years of 365 days plus 89 leap days: 134,685 + 89.
constexpr INT64 kDias1601Ate1970 = 134'774;
constexpr INT64 kSegundos1601Ate1970 = kDias1601Ate1970 * kSegundosPorDia;

constexpr bool EhBissexto(INT64 ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }

constexpr int DiasNoMes(INT64 ano, int mes) {
    constexpr int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && EhBissexto(ano) ? 29 : kDias[mes - 1];
}

// Days since 1 January 1601 of a Gregorian date (proleptic, 400-year eras).
constexpr INT64 DiasDesde1601(INT64 ano, int mes, int dia) {
    // Years are counted from March, so the leap day falls at the end of a year and does not shift
    // the months before it.
    const INT64 anoMarco = mes <= 2 ? ano - 1 : ano;
    const INT64 era = anoMarco / 400;  // years here are never negative
    const INT64 anoDaEra = anoMarco - era * 400;
    // The fraction 153/5 spreads the 30 and 31 day months from March on: 1 March gives 0, 1 April
    // gives 31 and 29 February gives 365.
    const INT64 diaDoAno = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
    const INT64 diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    // An era of 400 years has 146,097 days. For 1 January 1970 the era is 4 and the day in it
    // 135,080, which add up to 719,468, leaving just the 1601 offset.
    return era * 146097 + diaDaEra - 719468 + kDias1601Ate1970;
}

struct DataCivil {
    INT64 ano;
    int mes;
    int dia;
};

constexpr DataCivil DataDeDias1601(INT64 dias) {
    const INT64 z = dias - kDias1601Ate1970 + 719468;
    const INT64 era = z / 146097;
    const INT64 diaDaEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. The last day of an era, 146,096, becomes
    // 146,096 - 100 + 4 - 1 = 145,999, which gives year 399; without the last term it would give
    // 400.
    const INT64 anoDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const INT64 diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
    // Inverts the month formula: day 30 gives 0 (31 March) and day 31 gives 1 (1 April).
    const INT64 mesMarco = (5 * diaDoAno + 2) / 153;
    const int dia = static_cast<int>(diaDoAno - (153 * mesMarco + 2) / 5 + 1);
    const int mes = static_cast<int>(mesMarco < 10 ? mesMarco + 3 : mesMarco - 9);
    // January and February belong to the March year that began before them, so the calendar year
    // is one higher.
    return {anoDaEra + era * 400 + (mes <= 2 ? 1 : 0), mes, dia};
}

static_assert(DiasDesde1601(1601, 1, 1) == 0);
static_assert(DiasDesde1601(1970, 1, 1) == kDias1601Ate1970);
static_assert(DataDeDias1601(DiasDesde1601(2024, 2, 29)).dia == 29);

bool EhHoraValida(const SYSTEMTIME& hora) {
    // The month must be tested before the day, because DiasNoMes uses it as an array index. The
    // day of the week is not looked at.
    return hora.wYear >= 1601 && hora.wYear <= 30827 && hora.wMonth >= 1 && hora.wMonth <= 12 && hora.wDay >= 1 &&
           hora.wDay <= DiasNoMes(hora.wYear, hora.wMonth) && hora.wHour < 24 && hora.wMinute < 60 &&
           hora.wSecond < 60 && hora.wMilliseconds < 1000;
}

BOOL Falha() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Offset of local time from UTC, in seconds, at an instant given in seconds
// since 1601 UTC.
INT64 DeslocamentoLocal(INT64 segundosUtc) {
    const std::time_t instante = static_cast<std::time_t>(segundosUtc - kSegundos1601Ate1970);
    std::tm local{};
    // localtime_r need not reread the TZ setting by itself; this call makes a changed zone take
    // effect.
    tzset();
    // An instant the library can't convert is treated as having no offset from UTC.
    if (localtime_r(&instante, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// The largest FILETIME both calendars accept (2^63 - 1).
constexpr UINT64 kMaiorFileTime = 0x7FFF'FFFF'FFFF'FFFFULL;

// Moves a FILETIME by a number of seconds; fails when it leaves the range.
BOOL Desloca(UINT64 valor, INT64 segundos, FILETIME* destino) {
    const INT64 atual = static_cast<INT64>(valor);
    const INT64 delta = segundos * kUnidadesPorSegundo;
    // The limits are tested before adding, so the signed sum cannot overflow. A count of 0 moved
    // three hours back fails, since 0 is less than 108,000,000,000.
    if ((delta < 0 && atual < -delta) || (delta > 0 && atual > static_cast<INT64>(kMaiorFileTime) - delta)) {
        return Falha();
    }
    *destino = FileTimeDeValor(static_cast<UINT64>(atual + delta));
    return TRUE;
}

}  // namespace

BOOL SystemTimeToFileTime(const SYSTEMTIME* horaSistema, FILETIME* horaArquivo) {
    if (horaSistema == nullptr || horaArquivo == nullptr || !EhHoraValida(*horaSistema)) return Falha();
    const SYSTEMTIME& h = *horaSistema;
    const INT64 segundos = DiasDesde1601(h.wYear, h.wMonth, h.wDay) * kSegundosPorDia + h.wHour * 3600 +
                           h.wMinute * 60 + h.wSecond;
    *horaArquivo = FileTimeDeValor(static_cast<UINT64>(segundos * kUnidadesPorSegundo + h.wMilliseconds * 10'000));
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* horaArquivo, SYSTEMTIME* horaSistema) {
    if (horaArquivo == nullptr || horaSistema == nullptr) return Falha();
    const UINT64 valor = ValorFileTime(*horaArquivo);
    if (valor > kMaiorFileTime) return Falha();
    // Units below a millisecond are dropped: 19,999 becomes 1 ms.
    const INT64 milissegundos = static_cast<INT64>(valor / 10'000);
    const INT64 dias = milissegundos / (kSegundosPorDia * 1000);
    // For example, 45,296,789 ms into the day splits into 12:34:56.789.
    const INT64 noDia = milissegundos % (kSegundosPorDia * 1000);
    const DataCivil data = DataDeDias1601(dias);
    *horaSistema = SYSTEMTIME{static_cast<WORD>(data.ano),
                              static_cast<WORD>(data.mes),
                              static_cast<WORD>((dias + 1) % 7),  // 1 January 1601 was a Monday
                              static_cast<WORD>(data.dia),
                              static_cast<WORD>(noDia / 3'600'000),
                              static_cast<WORD>(noDia / 60'000 % 60),
                              static_cast<WORD>(noDia / 1000 % 60),
                              static_cast<WORD>(noDia % 1000)};
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
    if (utc == nullptr || local == nullptr) return Falha();
    const UINT64 valor = ValorFileTime(*utc);
    if (valor > kMaiorFileTime) return Falha();
    // Whole seconds serve only to look up the offset; the shift applies to the full count, so the
    // fraction survives.
    return Desloca(valor, DeslocamentoLocal(static_cast<INT64>(valor) / kUnidadesPorSegundo), local);
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
    if (local == nullptr || utc == nullptr) return Falha();
    const UINT64 valor = ValorFileTime(*local);
    if (valor > kMaiorFileTime) return Falha();
    // The offsets a day before and after cover one change of offset; an
    // offset serves when the UTC instant it gives has that same offset.
    const INT64 segundosLocais = static_cast<INT64>(valor) / kUnidadesPorSegundo;
    // The local time stands in for UTC here; a day is longer than any zone's offset, so the two
    // probes fall on either side of the true instant.
    const INT64 antes = DeslocamentoLocal(segundosLocais - kSegundosPorDia);
    const INT64 depois = DeslocamentoLocal(segundosLocais + kSegundosPorDia);
    // Take a zone going from UTC+1 to UTC at 01:00 UTC: local 01:30 occurs twice, the earlier
    // offset gives 00:30 UTC, where +1 still holds, so it serves. When the clock instead jumps
    // from 01:00 to 02:00, neither offset serves for 01:30, and the earlier one, 0, gives 01:30
    // UTC.
    const auto serve = [&](INT64 deslocamento) {
        return DeslocamentoLocal(segundosLocais - deslocamento) == deslocamento;
    };
    // Before the change comes first: a repeated hour reads as its first
    // occurrence and a skipped one with the offset it would have had.
    const INT64 deslocamento = serve(antes) || !serve(depois) ? antes : depois;
    // Local time is UTC plus the offset, so going back subtracts it.
    return Desloca(valor, -deslocamento, utc);
}
