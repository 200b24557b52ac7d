// PARAMETROS_ETIQUETAS: what a run of the label generator prints, passed by
// value. The two automation strings stay the caller's.
//
//   PARAMETROS_ETIQUETAS parametros{};
//   parametros.cImprime = 1;
//   parametros.bsCodigos = codigos.get();     // "15\n27\n"
//   parametros.bsLeiaute = leiaute.get();     // "Etiquetas 3x8"
#pragma once

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

struct PARAMETROS_ETIQUETAS {
  LONG lFilial = 0;             // 0: the registers of the code list; else this branch
  WORD iQuantidadeFilial = 0;   // labels of the branch (branch labels only)
  WORD iPrimeiraPosicao = 0;    // position of the first label on the first page, from 1
  BYTE cImprime = 0;            // 1 prints, anything else previews
  BSTR bsCodigos = nullptr;     // register codes as decimal text, each line ended by "\n"
  BSTR bsLeiaute = nullptr;     // the label layout to open
};
