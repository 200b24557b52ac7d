// CPaginaPreferencias: what every page of the sheet "Preferências" shares:
// F1 opens the module's help, and the page takes its answers from the
// preferences record and gives them back into it (only the bytes it shows).
#pragma once

#include "mfc/CPropertyPage.h"
#include "mfc/MapaMensagens.h"
#include "ui/treasury/RegistroPreferencias.h"

class CPaginaPreferencias : public CPropertyPage {
public:
  CPaginaPreferencias(UINT idModelo, LPCSTR titulo);

  virtual void LeDe(const REG_ZR_PREFERENCIAS& registro) = 0;
  virtual void GravaEm(REG_ZR_PREFERENCIAS& registro) const = 0;

protected:
  BOOL OnHelpInfo(HELPINFO* ajuda);
  DECLARE_MESSAGE_MAP()
};

// A check box's state from an "S"/"N" byte and back.
inline int MarcadoSe(BYTE valor) { return valor == 'S' ? 1 : 0; }
