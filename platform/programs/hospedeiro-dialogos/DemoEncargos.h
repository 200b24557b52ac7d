// The charges dialog of an invoice as the origin page drives it for the
// gallery: the company's withholding rules and progressive table read from
// the store, a legal-person supplier's invoice of 12.000,00 given its
// income tax, PIS/COFINS/CSLL and a freight charge, then confirmed; beside
// the pictures it prints the rows handed back and the net total withheld.
#pragma once

#include "ContextoDemo.h"

// true when the dialog ended with OK as its script says.
bool DemoEncargos(const ContextoDemo& contexto);
