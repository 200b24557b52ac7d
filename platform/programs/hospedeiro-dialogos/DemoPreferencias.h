// The user's preferences as a settlement screen of receivables shows them
// (CZRPreferencias::MostraDlgPreferencias): the sheet "Preferências" with
// its "Baixa" and "Árvore" pages, driven by a scripted user with a picture
// after each step; the record stored is printed.
#pragma once

#include "ContextoDemo.h"

// true when the sheet ended with OK and stored the answers of the script.
bool DemoPreferencias(const ContextoDemo& contexto);
