// The last income-tax code typed in the charges dialog, kept in the host
// application's profile (section "Encargos", value "RetCodigo") and
// proposed again when an income-tax kind is chosen in process kinds 4
// and 5.
//
//   if (PropoeCodigoLembrado(item, processo)) codigo = LeCodigoLembrado();
//   if (LembraCodigo(item, processo)) GravaCodigoLembrado(codigo);
#pragma once

#include "mfc/CString.h"
#include "ui/classification/TiposRetencao.h"

bool PropoeCodigoLembrado(ItemTipoRetencao item, WORD processo);
// Whether leaving the code field remembers it.
bool LembraCodigo(ItemTipoRetencao item, WORD processo);

// Empty without an application or a value.
CString LeCodigoLembrado();
void GravaCodigoLembrado(const CString& codigo);
