// The advance query for the gallery, over a customer of the store whose
// advance was used on two settlements and partly given back: the user
// types the customer's account and leaves the field (the advance, its
// settlements and its reversal are listed with the running balance and
// the totals), gives a period, and prints the list, with a picture after
// each step.
#pragma once

#include "ContextoDemo.h"

// true when the dialog listed the customer's advance and closed as its script says.
bool DemoConsultaAdiantamento(const ContextoDemo& contexto);
