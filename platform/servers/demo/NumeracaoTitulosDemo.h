// The demo's title numbers: each month of issue numbers its titles from 1
// on, whichever part of the generator writes them, so every title code
// reads as a company's ("0826-000001") and no number outgrows its six
// digits.
//
//   NumeracaoTitulosDemo numeracao;
//   titulo.numero = numeracao.Proximo(titulo.emissao);
#pragma once

#include <array>

#include "win32/WinTypes.h"

class NumeracaoTitulosDemo {
 public:
  // The next number of the issue date's month; throws std::runtime_error
  // when the month has used every number a title may carry.
  LONG Proximo(WORD emissao);

 private:
  std::array<LONG, 4096> ultimoDoMes_{};  // by month/year number (12 bits)
};
