// What the settlement preview, the settlements of a title and the
// received-cheque grid show on the demo company, written after the other
// rows (before the titles' classification, which covers these titles too):
// received cheques that reach each situation the grid names (through
// the cheques' situation history), and titles settled in three parts, one
// of each payable's parts scheduled after today. Written for the demo size
// only, so the small stores of the tests keep their data.
//
//   GeraPreviaDemo(caminho, EMPRESA_DEMO, TamanhoDemo::Demo, numeracao, calendario);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "servers/demo/GeradorDemo.h"
#include "servers/demo/GeradorDemoFeriados.h"
#include "servers/demo/NumeracaoTitulosDemo.h"
#include "servers/interfaces/RegistrosRecPag.h"

// The titles settled in parts, payables and receivables alternating, all
// issued in the 35 days before today; issued and settled on working days.
inline constexpr int TITULOS_EM_PARTES_DEMO = 6;

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraPreviaDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho,
                    NumeracaoTitulosDemo& numeracao, const CalendarioDemo& calendario);

// The keys (month/year of issue, number) of the titles settled in parts, in
// the order written; none in a store without them.
std::vector<REG_PONTEIRO_PS> TitulosEmPartesDemo(const std::string& caminho, std::string_view empresa);
