// The duplication of a title as a host drives it for the gallery: the
// open receivable of a customer due first is multiplied twice, ten days
// apart, for two customers picked on the "Sacado" page; then the titles
// blocked for exclusion are listed, and two open titles of the customer are
// substituted by three installments ten days apart.
// Beside the pictures it writes the copies made and the titles built.
#pragma once

#include "ContextoDemo.h"

// true when each dialog ended as its script says.
bool DemoDuplicacao(const ContextoDemo& contexto);
bool DemoTitulosExclusao(const ContextoDemo& contexto);
bool DemoSubstituicao(const ContextoDemo& contexto);
