// IQVDocumentosComerciais: the commercial module's server of orders and
// invoices, as the reports read it.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). 0 is success.
//
//   REG_DOCUMENTO_COMERCIAL* documento = nullptr;
//   if (comercial->BuscaDocumento(chave, &documento) == S_OK) {
//     ...
//     CoTaskMemFree(documento->codigos.Solta());
//     CoTaskMemFree(documento->itens.Solta());
//     CoTaskMemFree(documento);
//   }
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "servers/interfaces/RegistrosDocumentosComerciais.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// {0026C16C-45B0-11D4-9274-00A0C9ACA8C4}
inline constexpr CLSID CLSID_QVDocumentosComerciais =
    MontaGuid(0x0026C16C, 0x45B0, 0x11D4, {0x92, 0x74, 0x00, 0xA0, 0xC9, 0xAC, 0xA8, 0xC4});
// {0026C16B-45B0-11D4-9274-00A0C9ACA8C4}
inline constexpr IID IID_IQVDocumentosComerciais =
    MontaGuid(0x0026C16B, 0x45B0, 0x11D4, {0x92, 0x74, 0x00, 0xA0, 0xC9, 0xAC, 0xA8, 0xC4});

struct IQVDocumentosComerciais : IUnknown {
  virtual HRESULT Inicializa(REG_INICIALIZA_COMERCIAL sessao) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  // The order or invoice of the key's monthly code, in task memory.
  virtual HRESULT BuscaDocumento(REG_CHAVE_DOCUMENTO_COMERCIAL chave, REG_DOCUMENTO_COMERCIAL** documento) = 0;  // slot 5

 protected:
  ~IQVDocumentosComerciais() = default;
};
