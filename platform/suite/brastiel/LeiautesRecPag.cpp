// Built-in layouts of the receivables and payables reports.
#include "LeiautesPadrao.h"

namespace {


constexpr LeiautePorFaixas TABELA[] = {
    {"COM", "Comissões", true, true, {{101, 118}}},
    {"RCO", "Relação de Comissões", true, true, {{101, 120}}},
    {nullptr, nullptr, false, false, {}},
};

}  // namespace

const LeiautePorFaixas* LeiautesRecPag() { return TABELA; }
