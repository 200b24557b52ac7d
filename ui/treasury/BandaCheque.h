// The parts of a cheque's magnetic band (CMC7) as the cheque dialogs fill
// their fields from it: read only when the band passes its check digits.
//
//   if (const std::optional<PartesBandaCheque> partes = LeBandaCheque("001123480001234565200001234574"))
//     m_banco.SetBanco(partes->banco);   // 1; agencia "1234", numeroCheque "123456", conta "012345", digito "7"
#pragma once

#include <optional>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

struct PartesBandaCheque {
  WORD banco = 0;
  CString agencia;
  CString numeroCheque;
  CString conta;  // without its check digit
  CString digito;
};

// The 30 digits of the band as typed (unformatted); none when they fail the
// band's checks.
std::optional<PartesBandaCheque> LeBandaCheque(const CString& digitos);
