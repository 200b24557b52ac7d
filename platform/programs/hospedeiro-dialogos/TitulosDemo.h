// What the title dialogs' demos take from the demo store, as a clerk would
// pick it: customer accounts that receive copies, and the open receivables
// of the first of them, oldest due date first.
//
//   TitulosDemo demo = LeTitulosDemo(caminhoDados, "DEMO", 3);
//   ... demo.contas[0].chave ... demo.abertos[0].numeroTitulo ...
#pragma once

#include <string>
#include <vector>

#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosRecPag.h"

struct TitulosDemo {
  std::vector<_RegContaPS> contas;         // analytic customer accounts with a register code
  std::vector<tagREG_RECPAGPS> abertos;    // open receivables of contas[0]
};

// Throws std::runtime_error when the store has no such accounts or titles.
TitulosDemo LeTitulosDemo(const std::string& caminhoDados, const std::string& empresa, std::size_t titulos);
