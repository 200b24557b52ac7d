/*
 * Replaces the calling thread's OLE message filter.
 */
#include "framework/ui/CNoPaintMessageFilter.h"

#include "mfc/CWinThread.h"

void InstalaFiltroSemPintura()
{
  CWinThread* thread = AfxGetThread();
  if (thread == nullptr) return;
  // The thread owns its filter, so the old one goes first.
  delete thread->m_pMessageFilter;
  auto* filtro = new CNoPaintMessageFilter;
  thread->m_pMessageFilter = filtro;
  filtro->Register();
  filtro->EnableBusyDialog(FALSE);
  filtro->EnableNotRespondingDialog(FALSE);
}
