// CNoPaintMessageFilter: keeps the user interface from repainting (or doing
// anything else) while an outgoing COM call of the thread waits.
// InstalaFiltroSemPintura makes it the calling thread's filter, registered,
// with the busy and not-responding dialogs off.
//
//   InstalaFiltroSemPintura();   // once, on the user-interface thread
#pragma once

#include "mfc/COleMessageFilter.h"

class CNoPaintMessageFilter : public COleMessageFilter {
public:
  // Nothing is dispatched while a call is pending.
  BOOL OnMessagePending(const MSG*) override { return FALSE; }
};

// Nothing happens on a thread without a thread object. The compatibility
// bit the original sets on newer Windows versions has no meaning here.
void InstalaFiltroSemPintura();
