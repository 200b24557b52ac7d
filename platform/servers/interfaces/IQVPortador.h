// IQVPortador: the portadores server (the banks and cash holders that carry
// titles). Its identifiers are CLSID_QVPortador and IID_IQVPortador
// (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
//
//   REG_PORTADOR portador{};
//   if (portadores->Le(codigo, &portador) == S_OK) ... portador.nome ...
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosPortador.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVPortador : IUnknown {
  virtual HRESULT Reservado3() { return E_NOTIMPL; }  // slot 3
  // Fills `quantidade` portadores into the caller's buffer.
  virtual HRESULT BuscaRegistros(LONG quantidade, REG_PORTADOR* registros) = 0;  // slot 4
  virtual HRESULT BuscaQuantidade(LONG* quantidade) = 0;  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 7
  virtual HRESULT Le(WORD codigo, REG_PORTADOR* registro) = 0;  // slot 8

 protected:
  ~IQVPortador() = default;
};
