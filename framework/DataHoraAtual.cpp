/*
 * Gives the current moment in several forms, all derived from GetCurrentTime_LocalFileTime, which
 * reads the local clock and applies the shift. The arithmetic is done on 64-bit file times; the
 * result is then turned into SYSTEMTIME, UTC, CTime, COleDateTime, text or date numbers. Each call
 * reads the clock and the registry afresh, so two calls can fall on either side of midnight. Code
 * that needs matching parts must take them from one result.
 */
#include "framework/DataHoraAtual.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "framework/CChaveRegistro.h"
#include "framework/CQVException.h"
#include "framework/CopiaLimitada.h"
#include "framework/Datas.h"
#include "framework/Produtos.h"
#include "win32/Clock.h"
#include "win32/Crt.h"
#include "win32/LastError.h"
#include "win32/Registry.h"

namespace {

// GetLastError must still hold the code of the failed conversion, so no other API call may come
// between that failure and this function.
[[noreturn]] void FalhaConversao(const char* texto) {
  throw new CQVException(texto, LINHA_PRODUTO_FINANCEIRO, static_cast<int>(GetLastError()));
}

// The two moments of a shift, as local times.
struct Deslocamento {
  SYSTEMTIME mostrado;
  SYSTEMTIME real;
};

// A number too large for its field is kept as the largest one, which no
// field accepts, so the conversion fails instead of wrapping into a date.
WORD Campo(unsigned numero) { return static_cast<WORD>(std::min(numero, 0xFFFFu)); }

// n points at day, month, year, hour, minute, second and milliseconds, the order of the text,
// while SYSTEMTIME starts with year, month, weekday, day. SystemTimeToFileTime ignores the
// weekday.
SYSTEMTIME Momento(const unsigned* n, WORD diaDaSemana) {
  return SYSTEMTIME{Campo(n[2]), Campo(n[1]), diaDaSemana, Campo(n[0]),
                    Campo(n[3]), Campo(n[4]),  Campo(n[5]),  Campo(n[6])};
}

// The shift defined now, read again at every call; none when the value is
// missing, does not hold all fifteen numbers or switches it off.
std::optional<Deslocamento> LeDeslocamento(WORD diaDaSemana) {
  const CString texto =
      CChaveRegistro::LeStringDe(HKEY_LOCAL_MACHINE, CHAVE_AMBIENTE_MAQUINA, VALOR_QV_DATETIME, nullptr, FALSE);
  std::array<unsigned, 15> n{};
  const int lidos = std::sscanf(texto, "%u;%u/%u/%u;%u:%u:%u:%u;%u/%u/%u;%u:%u:%u:%u", &n[0], &n[1], &n[2], &n[3],
                                &n[4], &n[5], &n[6], &n[7], &n[8], &n[9], &n[10], &n[11], &n[12], &n[13], &n[14]);
  // sscanf stops at the first mismatch and returns how many numbers it stored, so a text cut short
  // gives less than 15.
  if (lidos != 15 || n[0] == 0) return std::nullopt;
  return Deslocamento{Momento(&n[1], diaDaSemana), Momento(&n[8], diaDaSemana)};
}

UINT64 ValorDe(const SYSTEMTIME& momento) {
  FILETIME arquivo{};
  Helper_SystemTimeToFileTime(&momento, &arquivo);
  return ValorFileTime(arquivo);
}

SYSTEMTIME ParaSystemTime(UINT64 valor, const char* textoFalha) {
  const FILETIME arquivo = FileTimeDeValor(valor);
  SYSTEMTIME momento{};
  if (!FileTimeToSystemTime(&arquivo, &momento)) FalhaConversao(textoFalha);
  return momento;
}

}  // namespace

void Helper_SystemTimeToFileTime(const SYSTEMTIME* horaSistema, FILETIME* horaArquivo) {
  if (!SystemTimeToFileTime(horaSistema, horaArquivo))
    FalhaConversao("Helper_SystemTimeToFileTime: SystemTimeToFileTime");
}

// The time elapsed since the real moment is added to the shown one. With the header's example, a
// clock at 13/12/2026 10:05:00 is five minutes past the real moment and gives 01/01/2026 00:04:00.
UINT64 GetCurrentTime_LocalFileTime() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  const UINT64 agora = ValorDe(local);
  const std::optional<Deslocamento> deslocamento = LeDeslocamento(local.wDayOfWeek);
  if (!deslocamento) return agora;
  // Wraps past 2^63 when the shift goes before 1601; the conversions then fail.
  return agora - ValorDe(deslocamento->real) + ValorDe(deslocamento->mostrado);
}

SYSTEMTIME GetCurrentTime_LocalTime() {
  return ParaSystemTime(GetCurrentTime_LocalFileTime(), "GetCurrentTime_LocalTime: FileTimeToSystemTime");
}

// LocalFileTimeToFileTime applies the daylight-saving offset in force now, not the one of the
// shifted date.
UINT64 GetCurrentTime_SystemTimeAsFileTime() {
  const FILETIME local = FileTimeDeValor(GetCurrentTime_LocalFileTime());
  FILETIME utc{};
  if (!LocalFileTimeToFileTime(&local, &utc))
    FalhaConversao("GetCurrentTime_SystemTimeAsFileTime: LocalFileTimeToFileTime");
  return ValorFileTime(utc);
}

SYSTEMTIME GetCurrentTime_SystemTime() {
  return ParaSystemTime(GetCurrentTime_SystemTimeAsFileTime(), "GetCurrentTime_SystemTime: FileTimeToSystemTime");
}

CTime GetCurrentTime_CTime() { return CTime(GetCurrentTime_LocalTime(), -1); }

std::time_t GetCurrentTime_Time() { return GetCurrentTime_CTime().GetTime(); }

COleDateTime GetCurrentTime_COleDateTime() { return COleDateTime(GetCurrentTime_LocalTime()); }

void GetHoraAtual(char* destino) {
  const SYSTEMTIME agora = GetCurrentTime_LocalTime();
  // The 9 is the eight characters of the time plus the terminator.
  CopiaLimitada(CrtFormat("%02d:%02d:%02d", agora.wHour, agora.wMinute, agora.wSecond), destino, 9);
}

int GetMinutosAtuais() {
  const SYSTEMTIME agora = GetCurrentTime_LocalTime();
  return agora.wHour * 60 + agora.wMinute;
}

CString GetDataAtual(BOOL quatroDigitos) {
  const SYSTEMTIME agora = GetCurrentTime_LocalTime();
  CString texto;
  if (quatroDigitos)
    texto.Format("%02d/%02d/%04d", agora.wDay, agora.wMonth, agora.wYear);
  else
    texto.Format("%02d/%02d/%02d", agora.wDay, agora.wMonth, agora.wYear % 100);
  return texto;
}

// Skipping three characters drops the day and its slash: "05/03/2026" becomes "03/2026".
CString GetMesAnoAtual(BOOL quatroDigitos) { return GetDataAtual(quatroDigitos).Mid(3); }

// The length of the year must match the parser: 05/03/2026 gives 64348 as the absolute date and
// 65079 as the compact one.
WORD GetDataAtualComoNumero(BOOL quatroDigitos) {
  const CString hoje = GetDataAtual(quatroDigitos);
  return quatroDigitos ? StringParaDataAbsoluta(hoje) : StringParaData(hoje);
}

// March 2026 gives 2115 as the count from 1850 and 2139 as the month/year number.
WORD GetMesAnoAtualComoNumero(BOOL quatroDigitos) {
  const CString mesAno = GetMesAnoAtual(quatroDigitos);
  return quatroDigitos ? StringParaMesAnoAbsoluto(mesAno) : StringParaMesAno(mesAno);
}
