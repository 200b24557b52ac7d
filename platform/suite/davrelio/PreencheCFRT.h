// The parts of a customer/supplier record (QVCFRT) that come from the plan's
// account of the person and from the kind bits of its register record; what
// every reader of the register fills the same way.
//
//   QVCFRT pessoa{};
//   PreencheCFRTDaConta(conta, pessoa);
//   PreencheTiposCFRT(principal.tipo, pessoa);
#pragma once

#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosPlano.h"

// Number, register code, name, classification, code text and key, document,
// the account's two bytes and the kind letter of its flags (the last of
// customer, supplier, representative, carrier that is 'S').
void PreencheCFRTDaConta(const _RegContaPS& conta, QVCFRT& registro);

// Kind letter (the first bit of customer, supplier, representative, carrier,
// fifth kind; ' ' for none), status 'A'/'I' and person type 'F'/'J'.
void PreencheTiposCFRT(BYTE tipo, QVCFRT& registro);
