// The duplication of a title as a host drives it for the gallery: the
// oldest open receivable of a customer is multiplied three times, a month
// apart, with its document number told apart, for two customers picked on
// the "Sacado" page; then the titles blocked for exclusion are listed, and
// the customer's open titles are substituted by three installments.
// Beside the pictures it writes the copies made and the titles built.
#pragma once

#include "ContextoDemo.h"

// true when each dialog ended as its script says.
bool DemoDuplicacao(const ContextoDemo& contexto);
bool DemoTitulosExclusao(const ContextoDemo& contexto);
bool DemoSubstituicao(const ContextoDemo& contexto);
