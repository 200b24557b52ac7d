// Whether a received cheque answers the 104-byte cheque filter.
//
// Fields of the filter read here (zero selects everything; others ignored):
//   0, 8    CY    lowest and highest value
//   20      LONG  the supplier the cheque was passed to
//   24, 26  WORD  issue date from, to
//   28, 30  WORD  due date from, to
//   34      WORD  bank
//   36      text  CPF/CNPJ digits (16 bytes)
//   52      text  cheque number (12 bytes)
//   64-73   the situations accepted, the list ended by a zero byte
//   100     LONG  the customer who gave the cheque
//
//   std::erase_if(cheques, [&](const tagREG_CHEQUE_3PS& c) { return !ChequeAtende(filtro, c); });
#pragma once

#include "servers/RegistrosTesouraria.h"

bool ChequeAtende(const REG_FILTRO_CHEQUES& filtro, const tagREG_CHEQUE_3PS& cheque);
