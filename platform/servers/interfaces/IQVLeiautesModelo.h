// IQVLeiautesModelo: the document-model layouts server (the layouts of the
// model program for a kind of document, such as "BOP" for payment
// borderôs), with its class and interface identifiers. It is opened for a
// first text (a bank, or a module code) and a layout kind, then hands back
// the names of its layouts as one text, separated by "|".
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's); slots no caller uses answer E_NOTIMPL. 0 is success.
//
//   leiautes->Inicializa(banco, tipo);      // automation strings, "BOP"
//   BSTR nomes = nullptr;
//   leiautes->BuscaLeiautes(&nomes);        // "Padrão|Resumido"; the caller frees it
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "win32/HResult.h"

// {6481DC42-A7F3-11D3-A28C-00A0C9B6FB28}
inline constexpr CLSID CLSID_QVLeiautesModelo = MontaGuid(0x6481DC42, 0xA7F3, 0x11D3, {0xA2, 0x8C, 0x00, 0xA0, 0xC9, 0xB6, 0xFB, 0x28});
// {6481DC41-A7F3-11D3-A28C-00A0C9B6FB28}
inline constexpr IID IID_IQVLeiautesModelo = MontaGuid(0x6481DC41, 0xA7F3, 0x11D3, {0xA2, 0x8C, 0x00, 0xA0, 0xC9, 0xB6, 0xFB, 0x28});

struct IQVLeiautesModelo : IUnknown {
  virtual HRESULT Inicializa(BSTR primeiro, BSTR tipo) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  virtual HRESULT BuscaLeiautes(BSTR* nomes) = 0;  // slot 9

 protected:
  ~IQVLeiautesModelo() = default;
};
