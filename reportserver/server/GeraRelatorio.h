// The dispatcher of GeraRelatorio: the report code of the request selects a
// report, which runs for this call only. Report libraries enter their
// reports in the table at start-up; a function builds its report object,
// initialises it with the request's session and runs its main method.
// Within a served call the object and its reads' snapshot are let go after
// the reply (LiberaAposResposta).
//
//   HRESULT CadastroCFRT(REG_VEDROLPS* pedido);    // a report library's entry
//   RegistraRelatorio(22, CadastroCFRT);
//   HRESULT hr = DespachaRelatorio(&pedido);       // pedido.cCodigoRelatorio == 22
#pragma once

#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

using FuncaoRelatorio = HRESULT (*)(REG_VEDROLPS* pRegVEDROLps);

constexpr BYTE PRIMEIRO_CODIGO_RELATORIO = 1;
constexpr BYTE ULTIMO_CODIGO_RELATORIO = 35;

// Enters (or, with null, takes out) the report of a code 1..35; false for
// any other code.
bool RegistraRelatorio(BYTE codigo, FuncaoRelatorio funcao);

// The result of the request's report: 0 for a code outside 1..35 (nothing
// runs), E_NOTIMPL for a code without a report, E_POINTER for no request,
// E_INVALIDARG (nothing runs) for a reversed period (PeriodoPedido.h),
// E_UNEXPECTED (and an event message) when the report throws. Calls may run
// at once on several threads; nothing is shared between them.
HRESULT DespachaRelatorio(REG_VEDROLPS* pRegVEDROLps);
