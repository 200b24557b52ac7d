// The compensation dialog as the host drives it for the gallery: it settles
// receivables against payables of one party of the store, as the suite's
// hosts call the dialog (constructor, Inicializa, SetPonteiroRecPag,
// SetDados, DoModal, GetRegistroCompensacao), with a scripted user in place
// of a person and a picture after each step. Beside the pictures it writes
// the record read back and the report the print handed to the server.
#pragma once

#include "ContextoDemo.h"

// true when the dialog ended with OK as its script says.
bool DemoCompensacao(const ContextoDemo& contexto);
