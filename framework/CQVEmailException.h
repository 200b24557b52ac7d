// CQVEmailException: the failure of an e-mail operation, with its text.
//
// Thrown as a pointer to a heap object; the catcher ends it with Delete().
//
//   try { throw new CQVEmailException("Erro ao efetuar logoff."); }
//   catch (CQVEmailException* e) { char texto[256]; e->GetErrorMessage(texto, sizeof texto); e->Delete(); }
#pragma once

#include "mfc/CException.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CQVEmailException : public CException {
public:
  explicit CQVEmailException(const char* texto);

  // FALSE when the text is empty or the buffer can take nothing; otherwise
  // the text, cut to `tamanho` - 1 bytes and always terminated, and TRUE.
  BOOL GetErrorMessage(char* texto, UINT tamanho, UINT* contextoAjuda = nullptr) override;

private:
  CString m_texto;
};
