// Check digits of a utility bill, chosen by its value identifier (the third
// digit of the bar code): 6 and 7 compute modulo 10, 8 and 9 modulo 11 with
// weights 2 to 9 from the right, where remainders 0 and 1 give 0 and
// remainder 10 gives 1. Any other identifier computes modulo 10.
//
//   CString dv = CalculaDigitoArrecadacao('8', "84600000001...");   // one digit
#pragma once

#include "mfc/CString.h"

// True for the identifiers whose digits are computed modulo 11.
bool ArrecadacaoModulo11(char identificador);

// One digit as text, over a text of digits.
CString CalculaDigitoArrecadacao(char identificador, const char* digitos);
