// CQVWaitCursor: the hourglass for its lifetime, with a text and the
// status bar's animation while it lives.
//
//   CQVWaitCursor espera("Lendo títulos...", 0, -1);
//   espera.SetTexto("Gravando...");
#pragma once

#include "framework/ui/CQVStatusBar.h"
#include "mfc/CWaitCursor.h"

class CQVWaitCursor : public CWaitCursor {
public:
  CQVWaitCursor(const char* texto, int primeiro, int ultimo) { IniciaAnimacaoStatus(texto, primeiro, ultimo); }
  virtual ~CQVWaitCursor() { TerminaAnimacaoStatus(""); }
  void SetTexto(const char* texto) { MostraTextoStatus(texto); }
};
