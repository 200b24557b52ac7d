// IQVIntegracao: the accounting-integration server (the accounting grids).
// Its identifiers are CLSID_QVIntegracao and IID_IQVIntegracao (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
// LeGrade answers -1 at the end of a grid, which is not a failure.
//
//   _REG_HEADER_GRADE_ps grade{};
//   _REG_GRADE_CONTABILIZACAO_ps linhas[MAXIMO_LINHAS_GRADE]{};
//   WORD quantidade = 0;
//   integracao->LeGrade(codigo, &grade, MAXIMO_LINHAS_GRADE, &quantidade, linhas);
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosIntegracao.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVIntegracao : IUnknown {
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  virtual HRESULT Reservado9() { return E_NOTIMPL; }  // slot 9
  virtual HRESULT Reservado10() { return E_NOTIMPL; }  // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }  // slot 11
  // Also valid without Inicializa before it.
  virtual HRESULT InicializaIntegracao(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 12
  virtual HRESULT Reservado13() { return E_NOTIMPL; }  // slot 13
  virtual HRESULT Reservado14() { return E_NOTIMPL; }  // slot 14
  // The grid's header, and at most `maximoLinhas` lines into `linhas`.
  virtual HRESULT LeGrade(WORD grade, _REG_HEADER_GRADE_ps* cabecalho, LONG maximoLinhas, WORD* quantidadeLinhas,
                          _REG_GRADE_CONTABILIZACAO_ps* linhas) = 0;  // slot 15

 protected:
  ~IQVIntegracao() = default;
};
