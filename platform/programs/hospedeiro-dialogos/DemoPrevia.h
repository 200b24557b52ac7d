// The settlement preview, the settlements of a title and the received-cheque
// grid as the host drives them for the gallery, over the demo's titles
// settled in parts and its received cheques: the preview of a payable's
// parts (one of them scheduled), the choice of one part of a title, and the
// grid in a small host dialog, marking cheques in the selection mode and
// giving one a new situation in the query mode.
#pragma once

#include "ContextoDemo.h"

// true when every dialog ended as its script says.
bool DemoPrevia(const ContextoDemo& contexto);
