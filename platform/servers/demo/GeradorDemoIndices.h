// The daily quotes of the demo's economic indices ("dolar" and "euro"), one
// per calendar day from 1 January of `primeiroAno` to 31 December 2026, in
// CY units of the national currency. The same days always get the same
// quotes: a slow trend plus a small swing drawn from the day's position.
//
//   GeraDemo(caminho, TamanhoDemo::Demo);      // calls it with the demo's first year
//   GeraIndicesDemo(caminho, 2023);
#pragma once

#include <string>

#include "win32/WinTypes.h"

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraIndicesDemo(const std::string& caminho, WORD primeiroAno);
