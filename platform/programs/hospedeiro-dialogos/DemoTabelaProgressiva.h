// The progressive income-tax table's editor as a host opens it for the
// gallery (constructor, MostraTabela with the session): a scripted user
// looks at the 2026 table of the demo store, tries a bracket that overlaps
// another, corrects the amount to deduct of the last bracket and confirms;
// a picture after each step.
#pragma once

#include "ContextoDemo.h"

// true when the table was written as its script says.
bool DemoTabelaProgressiva(const ContextoDemo& contexto);
