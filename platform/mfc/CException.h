// CException: base of the class library's exceptions.
//
// Exceptions are thrown as pointers to heap objects; the catcher ends them
// with Delete(). Derived classes give their text through GetErrorMessage.
//
//   try { throw new CQVEmailException("falhou"); }
//   catch (CException* e) { char texto[256]; e->GetErrorMessage(texto, sizeof texto); e->Delete(); }
#pragma once

#include "win32/MessageBox.h"
#include "win32/WinTypes.h"

class CException {
public:
  CException() = default;
  CException(const CException&) = delete;
  CException& operator=(const CException&) = delete;
  virtual ~CException() = default;

  // Copies the text of the exception into `texto` (at most `tamanho` bytes
  // with the terminator) and answers TRUE when there is one. The base has no
  // text: it empties the buffer, sets the help context to 0 and answers FALSE.
  virtual BOOL GetErrorMessage(char* texto, UINT tamanho, UINT* contextoAjuda = nullptr);

  // Shows the text of the exception in the class library's message box
  // (a fixed text when it has none) and answers the box's answer.
  virtual int ReportError(UINT estilo = MB_OK, UINT idMensagem = 0);

  // Ends a caught exception: destroys the heap object.
  void Delete();
};
