// IQVDocumento: the document-types server. Its identifiers are
// CLSID_QVDocumento and IID_IQVDocumento (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
// A list block is task memory: the caller frees the array, then the block.
//
//   tagREG_CADDOCPS documento{};
//   if (documentos->Le(tipo, &documento, 0) == S_OK) ... documento.nome ...
#pragma once

#include "com/IUnknown.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosDocumento.h"
#include "servers/interfaces/RegistrosSessao.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVDocumento : IUnknown {
  // Required before any other call.
  virtual HRESULT Inicializa(REG_SESSAO_PS sessao) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  // `zero` is 0.
  virtual HRESULT Le(DWORD tipo, tagREG_CADDOCPS* registro, LONG zero) = 0;  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  // Every document type.
  virtual HRESULT BuscaLista(BLOCO_LISTA<tagREG_CADDOCPS>** bloco) = 0;  // slot 7

 protected:
  ~IQVDocumento() = default;
};
