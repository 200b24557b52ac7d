// CEvent: an event of the class library, auto-reset unless asked otherwise:
// Lock waits until it is signalled and, auto-reset, takes the signal (one
// waiter per SetEvent). Waits are in real time.
//
//   CEvent evento;                  // not signalled, auto-reset
//   evento.SetEvent();              // from another thread
//   evento.Lock();                  // takes it
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "win32/WinTypes.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;

class CEvent {
public:
  explicit CEvent(BOOL sinalizado = FALSE, BOOL manual = FALSE) : m_sinalizado(sinalizado != FALSE), m_manual(manual != FALSE) {}
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  BOOL SetEvent()
  {
    {
      const std::lock_guard trava(m_trava);
      m_sinalizado = true;
    }
    m_mudou.notify_all();
    return TRUE;
  }
  BOOL ResetEvent()
  {
    const std::lock_guard trava(m_trava);
    m_sinalizado = false;
    return TRUE;
  }
  // FALSE when the time ran out.
  BOOL Lock(DWORD milissegundos = INFINITE)
  {
    std::unique_lock trava(m_trava);
    const auto pronto = [this] { return m_sinalizado; };
    if (milissegundos == INFINITE) m_mudou.wait(trava, pronto);
    else if (!m_mudou.wait_for(trava, std::chrono::milliseconds(milissegundos), pronto)) return FALSE;
    if (!m_manual) m_sinalizado = false;
    return TRUE;
  }
  BOOL Unlock() { return TRUE; }

private:
  std::mutex m_trava;
  std::condition_variable m_mudou;
  bool m_sinalizado;
  bool m_manual;
};
