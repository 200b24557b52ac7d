// The two settlement groups a host hands the compensation dialog, taken
// from the store: the first settled receivables and payables it holds
// (each title with its first settlement).
//
//   GruposDemo grupos = LeGruposDemo(caminhoDados, "DEMO", 3);
//   dlg.SetDados(grupos.receber, grupos.pagar);
#pragma once

#include <string>

#include "data/CGrupoBaixas.h"

struct GruposDemo {
  CGrupoBaixas receber;
  CGrupoBaixas pagar;
};

// At most `quantidade` settled titles of each kind; throws
// std::runtime_error when the store cannot be read.
GruposDemo LeGruposDemo(const std::string& caminhoDados, const std::string& empresa, int quantidade);
