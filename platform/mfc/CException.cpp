/*
 * Gives the answers of an exception without text; ReportError goes through the virtual
 * GetErrorMessage, so a derived class's text is shown.
 */
#include "mfc/CException.h"

#include "mfc/AfxMensagem.h"

BOOL CException::GetErrorMessage(char* texto, UINT tamanho, UINT* contextoAjuda)
{
  if (texto != nullptr && tamanho > 0)
    texto[0] = '\0';
  if (contextoAjuda != nullptr)
    *contextoAjuda = 0;
  return FALSE;
}

int CException::ReportError(UINT estilo, UINT idMensagem)
{
  char texto[512];
  if (GetErrorMessage(texto, sizeof texto))
    return AfxMessageBox(texto, estilo, idMensagem);
  return AfxMessageBox("No error message is available.", estilo, idMensagem);
}

void CException::Delete()
{
  // Needs an object made with new; the caller's pointer is dead afterwards.
  delete this;
}
