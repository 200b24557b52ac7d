/*
 * Keeps the text of a failed e-mail operation and copies it, cut to size, into the caller's
 * buffer.
 */
#include "framework/CQVEmailException.h"

#include "framework/CopiaLimitada.h"

CQVEmailException::CQVEmailException(const char* texto) : m_texto(texto) {}

BOOL CQVEmailException::GetErrorMessage(char* texto, UINT tamanho, UINT* /*contextoAjuda*/) {
  if (m_texto.IsEmpty() || texto == nullptr || tamanho == 0) return FALSE;
  CopiaLimitada(m_texto.Texto(), texto, tamanho);
  return TRUE;
}
