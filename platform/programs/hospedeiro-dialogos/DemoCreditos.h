// The customers' credits from returns for the gallery, over a customer of
// the store whose credits are partly used: the credit query as
// ZRConsultaCreditoDlg opens it (period and customer typed, the list read
// on leaving the field, then printed), and the credit settlement as a host
// entering a settlement drives it (the customer's open credits read for a
// settlement, two of them marked, OK), with a picture after each step.
// Beside the pictures it writes the credits the settlement dialog handed
// back.
#pragma once

#include "ContextoDemo.h"

// true when both dialogs ended as their scripts say.
bool DemoCreditos(const ContextoDemo& contexto);
