// The reports this server produces, entered in the dispatcher's table at
// start-up. Each call builds its report object, initialises it with the
// request's session (company bsEmpresa, user iUsuario, session
// lNumeroSessao) and runs its main method on the caller's record; the
// object lives for that call only. A request without a company answers
// E_INVALIDARG whatever the report, and nothing is written.
//
//   RegistraRelatoriosVedrol();
//   HRESULT hr = DespachaRelatorio(&pedido);
#pragma once

void RegistraRelatoriosVedrol();
