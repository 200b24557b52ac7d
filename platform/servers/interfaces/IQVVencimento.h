// IQVVencimento: the due-date-conditions server. Its identifiers are
// CLSID_QVVencimento and IID_IQVVencimento (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
//
//   tagREG_VENCIMENTOPS condicao{};
//   if (vencimentos->Le(codigo, &condicao) == S_OK) ... condicao.nome ...
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosVencimento.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVVencimento : IUnknown {
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Le(WORD codigo, tagREG_VENCIMENTOPS* registro) = 0;  // slot 5

 protected:
  ~IQVVencimento() = default;
};
