/*
 * Formats a failure code into the caller's buffer, cut to fit, and throws failed codes as
 * heap-allocated exceptions that the catcher must release.
 */
#include "mfc/COleException.h"

#include <cstdio>

BOOL COleException::GetErrorMessage(char* texto, UINT tamanho, UINT* contextoAjuda)
{
  if (contextoAjuda != nullptr) *contextoAjuda = 0;
  if (texto == nullptr || tamanho == 0) return FALSE;
  std::snprintf(texto, tamanho, "Falha OLE 0x%08X", static_cast<unsigned>(m_sc));
  return TRUE;
}

void AfxThrowOleException(HRESULT sc) { throw new COleException(sc); }

void AfxCheckError(HRESULT sc)
{
  if (FAILED(sc)) AfxThrowOleException(sc);
}
