// The two settlement groups a host hands the compensation dialog, taken
// from the store as a clerk would pick them: one party that is both
// customer and supplier, its open receivables and open payables (at most
// `quantidade` of each, by due date), each settled on `data` by the part
// the compensation covers. The compensation covers the smaller side's open
// total, so the two sides balance.
//
//   GruposDemo grupos = LeGruposDemo(caminhoDados, "DEMO", 3, HojeDemo());
//   dlg.SetDados(grupos.receber, grupos.pagar);
#pragma once

#include <string>

#include "data/CGrupoBaixas.h"
#include "win32/WinTypes.h"

struct GruposDemo {
  LONG pessoa = 0;
  CGrupoBaixas receber;
  CGrupoBaixas pagar;
};

// Throws std::runtime_error when the store cannot be read or no party has
// open titles on both sides.
GruposDemo LeGruposDemo(const std::string& caminhoDados, const std::string& empresa, int quantidade, WORD data);
