// The dialogs of a title's occurrences as the host drives them for the
// gallery, over the demo store's receivable settled by the first
// compensation: browsing its occurrences and opening the compensation from
// "Detalhes", recording and then browsing its due-date extensions, the
// confirmation of an edit of it, and the error log of a failed batch with
// its page of details (a copy kept beside the pictures).
#pragma once

#include "ContextoDemo.h"

// true when every dialog ended as its script says.
bool DemoOcorrencias(const ContextoDemo& contexto);
