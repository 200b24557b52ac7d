// The numbers a title may carry: the title code prints the number in six
// digits ("0826-000123") and the monthly code keeps it in 20 bits, so a
// number past 999,999 would show cut in every list and report.
//
//   if (!NumeroTituloValido(titulo.numero)) ...  // refused by the store
#pragma once

#include "win32/WinTypes.h"

inline constexpr LONG MENOR_NUMERO_TITULO = 1;
inline constexpr LONG MAIOR_NUMERO_TITULO = 999999;

constexpr bool NumeroTituloValido(LONG numero)
{
  return numero >= MENOR_NUMERO_TITULO && numero <= MAIOR_NUMERO_TITULO;
}
