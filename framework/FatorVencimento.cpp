#include "framework/FatorVencimento.h"

#include <chrono>
#include <cstdlib>

#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"

namespace {

namespace cr = std::chrono;

// 07/10/1997, the day before factor 1, as a compact date.
constexpr int kBaseFator = 54703;
constexpr cr::sys_days kBaseFatorCalendario = cr::year{1997} / cr::October / 7;
// The cycle of the factors 1000 to 9999.
constexpr int kDiasCiclo = 9000;
constexpr int kFatorInicioCiclo = 1000;
constexpr int kFatorMaximo = 9999;

// Today as a day number on the scale of the compact dates, also past the end
// of their window.
int DiaDeHoje(const SYSTEMTIME& hoje) {
  const cr::sys_days dia = cr::year{hoje.wYear} / cr::month{hoje.wMonth} / cr::day{hoje.wDay};
  return kBaseFator + static_cast<int>((dia - kBaseFatorCalendario).count());
}

}  // namespace

WORD CalculaFatorVencimento(WORD vencimento) {
  if (!EhDataValida(vencimento)) return 0;
  const int dias = vencimento - kBaseFator;
  if (dias <= 0) return 0;
  if (dias <= kFatorMaximo) return static_cast<WORD>(dias);
  return static_cast<WORD>((dias - kFatorInicioCiclo) % kDiasCiclo + kFatorInicioCiclo);
}

WORD DataDoFatorVencimento(WORD fator, const SYSTEMTIME& hoje) {
  if (fator == 0 || fator > kFatorMaximo) return 0;
  const int diaHoje = DiaDeHoje(hoje);
  int escolhido = kBaseFator + fator;
  // Later cycles hold only the factors from 1000 on.
  if (fator >= kFatorInicioCiclo) {
    for (int candidato = escolhido + kDiasCiclo; candidato - kDiasCiclo < diaHoje; candidato += kDiasCiclo) {
      if (std::abs(candidato - diaHoje) < std::abs(escolhido - diaHoje)) escolhido = candidato;
    }
  }
  return escolhido <= GetDataMaxima() ? static_cast<WORD>(escolhido) : 0;
}

WORD DataDoFatorVencimento(WORD fator) { return DataDoFatorVencimento(fator, GetCurrentTime_LocalTime()); }
