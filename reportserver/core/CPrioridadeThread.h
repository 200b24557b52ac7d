// CPrioridadeThread: sets the priority of the calling thread for the life of
// the object and sets the saved one again when it goes.
//
//   CPrioridadeThread prioridade(THREAD_PRIORITY_LOWEST);   // a report runs low
//
// Priorities are the Windows thread priorities (-15 idle, -2 lowest to 2
// highest); on Linux they become the thread's nice value, one step per level. The
// results of the system calls are not checked: a thread that may not raise
// its own nice value again keeps the lower one.
#pragma once

#include "mfc/CWinThread.h"

class CPrioridadeThread {
 public:
  explicit CPrioridadeThread(int prioridade);
  ~CPrioridadeThread();
  CPrioridadeThread(const CPrioridadeThread&) = delete;
  CPrioridadeThread& operator=(const CPrioridadeThread&) = delete;

  // The priority of the calling thread.
  static int PrioridadeAtual();

 private:
  int m_prioridadeSalva;
};
