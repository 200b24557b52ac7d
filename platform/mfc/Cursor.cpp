/*
 * Keeps one process-wide cursor position under a mutex, so a reader gets x and y from the same
 * SetCursorPos call, and (0, 0) before the first.
 */
#include "mfc/Cursor.h"

#include <mutex>

namespace {

struct Cursor {
  std::mutex trava;
  POINT ponto;
};

Cursor& Atual()
{
  static Cursor cursor;
  return cursor;
}

}  // namespace

BOOL GetCursorPos(LPPOINT ponto)
{
  if (ponto == nullptr) return FALSE;
  Cursor& c = Atual();
  const std::lock_guard trava(c.trava);
  *ponto = c.ponto;
  return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
  Cursor& c = Atual();
  const std::lock_guard trava(c.trava);
  c.ponto = POINT{x, y};
  return TRUE;
}
