// The reversal of advances for the gallery, over a supplier of the store
// with open advances: an amount to reverse is spread over two of them (the
// first advance proposes what it can give back, the second what is left),
// one mark is taken back and made again, and OK hands the reversal lines to
// the host, with a picture after each step. Beside the pictures it writes
// the lines handed back.
#pragma once

#include "ContextoDemo.h"

// true when the dialog handed back the lines its script marked.
bool DemoEstornoAdiantamento(const ContextoDemo& contexto);
