// CWaitCursor: the hourglass for the object's lifetime. Headless: a count
// of the live ones, which tests read.
//
//   { CWaitCursor espera; ... }   // CWaitCursor::Ativos() is 1 inside
#pragma once

#include <atomic>

class CWaitCursor {
public:
  CWaitCursor() { ++Contador(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  ~CWaitCursor() { --Contador(); }
  void Restore() {}
  static int Ativos() { return Contador(); }

private:
  static std::atomic<int>& Contador()
  {
    static std::atomic<int> contador{0};
    return contador;
  }
};
