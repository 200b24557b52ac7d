// CQVException: the framework's exception carrying a numbered message of a
// product's message file (or a text of its own) and an optional
// operating-system error; CQVExceptionEx: the plain six-value exception the
// suite's outside libraries throw by value.
//
// CQVException is thrown as a heap pointer and ended with Delete(), like
// every exception of the class library. Its text is read from the message
// file on first use, unless it was given at construction.
//
//   try { throw new CQVException(12345, 4, ERROR_ACCESS_DENIED); }
//   catch (CQVException* e) { e->ReportError(); e->Delete(); }
//
//   try { ... } catch (const CQVExceptionEx& e) { return e.GetCodigo(); }
#pragma once

#include "mfc/CException.h"
#include "mfc/CString.h"
#include "win32/MessageBox.h"
#include "win32/WinTypes.h"

class CQVException : public CException {
public:
  // The text is read from the product's message file when first asked for.
  CQVException(int numeroMensagem, int linhaProduto, int erroSO);
  // Message number 0; the given text is used as it is.
  CQVException(const CString& texto, int linhaProduto, int erroSO);

  // Copies GetTexto into `texto`, at most `tamanho` - 1 bytes, always
  // terminated; TRUE when the text is not empty. The help context is left
  // as it is.
  BOOL GetErrorMessage(char* texto, UINT tamanho, UINT* contextoAjuda = nullptr) override;

  // Shows the message box of the exception, titled with the product's name,
  // owned by the main window of the current thread, with the exclamation
  // icon when `estilo` has no icon; answers the box's result. `idMensagem` is
  // not used.
  int ReportError(UINT estilo = MB_OK, UINT idMensagem = 0) override;

  // The text, loaded from the message file (and kept) while it is empty.
  virtual CString GetTexto();

  int GetErroSO() const { return m_nErroSO; }
  int GetNumeroMensagem() const { return m_nNumeroMensagem; }
  int GetLinhaProduto() const { return m_nLinhaProduto; }

private:
  int m_nNumeroMensagem;
  int m_nLinhaProduto;
  int m_nErroSO;
  CString m_strTexto;
};

class CQVExceptionEx {
public:
  CQVExceptionEx(int codigo, int valor2, int valor3, const CString& texto, const char* texto2, int valor4);
  virtual ~CQVExceptionEx() = default;
  CQVExceptionEx(const CQVExceptionEx&) = default;
  CQVExceptionEx& operator=(const CQVExceptionEx&) = default;

  int GetCodigo() const { return m_nCodigo; }
  int GetValor2() const { return m_nValor2; }
  int GetValor3() const { return m_nValor3; }
  CString GetTexto() const { return m_strTexto; }
  CString GetTexto2() const { return m_strTexto2; }
  int GetValor4() const { return m_nValor4; }

private:
  int m_nCodigo;
  int m_nValor2;
  int m_nValor3;
  CString m_strTexto;
  CString m_strTexto2;  // a null C string gives the empty text
  int m_nValor4;
};
