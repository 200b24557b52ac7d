/*
 * Stores the calling thread's priority, applies another and restores the stored one on
 * destruction; construction and destruction must happen on the same thread.
 */
#include "reportserver/core/CPrioridadeThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The thread's nice value is the negated Windows priority.
void DefinePrioridade(int prioridade)
{
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  (void)setpriority(PRIO_PROCESS, thread, -prioridade);
}

}  // namespace

int CPrioridadeThread::PrioridadeAtual()
{
  // On Linux, PRIO_PROCESS with a thread id reads that thread alone.
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  return -getpriority(PRIO_PROCESS, thread);
}

CPrioridadeThread::CPrioridadeThread(int prioridade) : m_prioridadeSalva(PrioridadeAtual())
{
  DefinePrioridade(prioridade);
}

CPrioridadeThread::~CPrioridadeThread()
{
  DefinePrioridade(m_prioridadeSalva);
}
