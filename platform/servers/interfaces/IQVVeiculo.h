// IQVVeiculo: the vehicles server. Its identifiers are CLSID_QVVeiculo and
// IID_IQVVeiculo (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
//
//   veiculos->Inicializa("EMP01", usuario, sessao);   // a plain text
//   REG_VEICULO veiculo{};
//   if (veiculos->Le(codigo, &veiculo) == S_OK) ... veiculo.identificacao ...
#pragma once

#include "com/IUnknown.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosVeiculo.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVVeiculo : IUnknown {
  // The company is a plain zero-terminated text, not an automation string.
  virtual HRESULT Inicializa(const char* empresa, WORD usuario, LONG sessao) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Le(WORD codigo, REG_VEICULO* registro) = 0;  // slot 5

 protected:
  ~IQVVeiculo() = default;
};
