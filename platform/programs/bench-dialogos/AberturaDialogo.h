// What one opening of a dialog costs: the time from the dialog's creation
// until its grid is filled and drawn as a user sees it, the rows the grid
// shows then, and the program's own memory at that moment.
//
//   CronometroAbertura cronometro;
//   ... DoModal, whose scripted step calls cronometro.GradePreenchida(janela, linhas) ...
//   Abertura abertura = cronometro.Resultado();
#pragma once

#include <chrono>
#include <string>

#include "grid/CGXGridWnd.h"
#include "mfc/CWnd.h"
#include "win32/WinTypes.h"

struct Abertura {
  double segundos = 0;
  LONG linhas = 0;
  LONG emVista = 0;  // rows in view, whose cells drawing composes
  LONG propriaKb = 0;  // the program's own memory (anonymous pages) with the grid filled
  bool preenchida = false;
};

class CronometroAbertura {
public:
  CronometroAbertura() : m_inicio(std::chrono::steady_clock::now()) {}

  // The grid of `dialogo` holds `linhas` rows, `emVista` of them in view
  // (all when not told): draws the dialog (the cells in view are composed)
  // and stops the clock.
  void GradePreenchida(CWnd& dialogo, LONG linhas, LONG emVista = -1);
  const Abertura& Resultado() const { return m_abertura; }

private:
  std::chrono::steady_clock::time_point m_inicio;
  Abertura m_abertura;
};

// The rows of the grid in view, those whose cells drawing composes.
LONG LinhasEmVista(CGXGridWnd& grade);

// The program's own memory now, in KiB (RssAnon of /proc/self/status).
LONG MemoriaPropriaKb();
