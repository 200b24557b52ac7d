// CTrocaRecurso: while it lives, dialogs and strings are taken first from
// the chosen module; the destructor gives back the resource handle that was
// current before. Wraps a dialog of this library shown from foreign code.
//
//   { CTrocaRecurso troca("Calvimo.dll"); dlg.DoModal(); }
#pragma once

#include "mfc/Recursos.h"

class CTrocaRecurso {
public:
  explicit CTrocaRecurso(const char* modulo) : m_anterior(AfxGetResourceHandle()) { AfxSetResourceHandle(ModuloDeRecursos(modulo)); }
  explicit CTrocaRecurso(HINSTANCE modulo) : m_anterior(AfxGetResourceHandle()) { AfxSetResourceHandle(modulo); }
  ~CTrocaRecurso() { AfxSetResourceHandle(m_anterior); }
  CTrocaRecurso(const CTrocaRecurso&) = delete;
  CTrocaRecurso& operator=(const CTrocaRecurso&) = delete;

private:
  HINSTANCE m_anterior;
};
