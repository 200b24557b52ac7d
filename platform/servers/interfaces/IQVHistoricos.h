// IQVHistoricos: the standard-histories server. Its identifiers are
// CLSID_Historicos and IID_IHistoricos (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
//
//   REG_HISTORICO historico{};
//   if (historicos->Le(codigo, &historico) == S_OK) ... historico.modelo ...
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosHistorico.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVHistoricos : IUnknown {
  virtual HRESULT Reservado3() { return E_NOTIMPL; }  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  virtual HRESULT Reservado9() { return E_NOTIMPL; }  // slot 9
  virtual HRESULT Reservado10() { return E_NOTIMPL; }  // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }  // slot 11
  virtual HRESULT Reservado12() { return E_NOTIMPL; }  // slot 12
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 13
  virtual HRESULT Reservado14() { return E_NOTIMPL; }  // slot 14
  virtual HRESULT Reservado15() { return E_NOTIMPL; }  // slot 15
  virtual HRESULT Reservado16() { return E_NOTIMPL; }  // slot 16
  virtual HRESULT Reservado17() { return E_NOTIMPL; }  // slot 17
  virtual HRESULT Reservado18() { return E_NOTIMPL; }  // slot 18
  virtual HRESULT Reservado19() { return E_NOTIMPL; }  // slot 19
  virtual HRESULT Reservado20() { return E_NOTIMPL; }  // slot 20
  virtual HRESULT Reservado21() { return E_NOTIMPL; }  // slot 21
  virtual HRESULT Le(LONG historico, REG_HISTORICO* registro) = 0;  // slot 22

 protected:
  ~IQVHistoricos() = default;
};
