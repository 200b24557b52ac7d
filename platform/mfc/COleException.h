// COleException: the class library's exception for a failed OLE call, with
// its status code; AfxCheckError throws it for a failure code.
//
//   try { AfxCheckError(CoGetInterfaceAndReleaseStream(fluxo, iid, &objeto)); }
//   catch (COleException* e) { HRESULT falha = e->m_sc; e->Delete(); }
#pragma once

#include "mfc/CException.h"
#include "win32/HResult.h"

class COleException : public CException {
public:
  explicit COleException(HRESULT sc) : m_sc(sc) {}

  // "Falha OLE 0x%08X".
  BOOL GetErrorMessage(char* texto, UINT tamanho, UINT* contextoAjuda = nullptr) override;

  HRESULT m_sc;
};

[[noreturn]] void AfxThrowOleException(HRESULT sc);

// Nothing for a success code; a failure throws COleException*.
void AfxCheckError(HRESULT sc);
