/*
 * Answers colour lookups from a process-wide table of changed colours, falling back to fixed
 * built-in values. Restoring empties the table, so the built-in values show again. One mutex
 * guards each read and change, so any thread may call.
 */
#include "mfc/CoresSistema.h"

#include <atomic>
#include <map>
#include <mutex>

#include "mfc/Mensagens.h"

namespace {

struct Esquema {
  std::mutex trava;
  std::map<int, COLORREF> cores;
};

Esquema& Atual()
{
  static Esquema esquema;
  return esquema;
}

COLORREF Padrao(int indice)
{
  switch (indice) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    // An index not listed here reads as black until a colour is set for it.
    default: return RGB(0, 0, 0);
  }
}

}  // namespace

COLORREF GetSysColor(int indice)
{
  Esquema& e = Atual();
  const std::lock_guard trava(e.trava);
  const auto it = e.cores.find(indice);
  return it != e.cores.end() ? it->second : Padrao(indice);
}

void DefineCorSistema(int indice, COLORREF cor)
{
  Esquema& e = Atual();
  const std::lock_guard trava(e.trava);
  e.cores[indice] = cor;
}

void RestauraCoresSistema()
{
  Esquema& e = Atual();
  const std::lock_guard trava(e.trava);
  e.cores.clear();
}
