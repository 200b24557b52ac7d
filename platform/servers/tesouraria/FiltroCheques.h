// Whether a received cheque answers the 104-byte cheque filter.
//
// A zero field of the filter selects everything; the value, issue-date and
// due-date bounds are inclusive; texts compare whole; the situation list
// accepts any situation when it is empty. The branch text is not read.
//
//   std::erase_if(cheques, [&](const tagREG_CHEQUE_3PS& c) { return !ChequeAtende(filtro, c); });
#pragma once

#include "servers/interfaces/RegistrosTesouraria.h"

bool ChequeAtende(const REG_FILTRO_CHEQUES& filtro, const tagREG_CHEQUE_3PS& cheque);
