// The call-retry rule of the server calls: a call is made again while the
// server answers 0x800706BA (unavailable), at most 400 calls, with a 500 ms
// pause after each unavailable answer (also the last). Any other answer,
// success or failure, ends it at once.
//
//   HRESULT hr = RepeteChamada([&] { return servidor->Le(conta, &registro); });
//   HRESULT hr = RepeteChamadaPlano(plano, conta, &registro);
#pragma once

#include "framework/CPonteiroPlano.h"
#include "win32/Clock.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

constexpr int MAXIMO_CHAMADAS_REPETIDAS = 400;
constexpr DWORD PAUSA_CHAMADA_REPETIDA_MS = 500;

// `chamada` answers an HRESULT; the last answer is returned. Other rules of
// the same shape (the holiday calendar's 500 calls 100 ms apart) pass their
// own count and pause.
template <class Chamada>
HRESULT RepeteChamada(Chamada&& chamada, int maximoChamadas = MAXIMO_CHAMADAS_REPETIDAS,
                      DWORD pausaMs = PAUSA_CHAMADA_REPETIDA_MS)
{
  HRESULT resultado = RPC_E_SERVIDOR_INDISPONIVEL;
  for (int chamadas = 0; resultado == RPC_E_SERVIDOR_INDISPONIVEL && chamadas < maximoChamadas;) {
    resultado = chamada();
    ++chamadas;
    if (resultado == RPC_E_SERVIDOR_INDISPONIVEL)
      Sleep(pausaMs);
  }
  return resultado;
}

// Reads the account `conta` of the plan held by `plano` (its slot 4) under
// the rule. E_POINTER when `plano` is empty.
HRESULT RepeteChamadaPlano(const CPonteiroPlano& plano, WORD conta, _RegContaPS* registro);
