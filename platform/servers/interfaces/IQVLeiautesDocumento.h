// IQVLeiautesDocumento: the document-layouts server (the layouts of the
// layout program for one module and kind of document, such as "ET" for
// address labels), with the class and interface identifiers this project
// assigns it. It is opened for a module code, then hands back the names of
// the layouts of a kind as one text, separated by "|".
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's); slots no caller uses answer E_NOTIMPL. 0 is success.
//
//   leiautes->Inicializa(modulo);            // automation string "ZR"
//   BSTR nomes = nullptr;
//   leiautes->BuscaLeiautes(tipo, &nomes);   // "Etiquetas 3x8|Mala direta"; the caller frees it
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "win32/HResult.h"

// {5D0C7A12-3E41-4B8C-9F27-6A1B2C3D4E51}
inline constexpr CLSID CLSID_QVLeiautesDocumento =
    MontaGuid(0x5D0C7A12, 0x3E41, 0x4B8C, {0x9F, 0x27, 0x6A, 0x1B, 0x2C, 0x3D, 0x4E, 0x51});
// {5D0C7A11-3E41-4B8C-9F27-6A1B2C3D4E51}
inline constexpr IID IID_IQVLeiautesDocumento =
    MontaGuid(0x5D0C7A11, 0x3E41, 0x4B8C, {0x9F, 0x27, 0x6A, 0x1B, 0x2C, 0x3D, 0x4E, 0x51});

struct IQVLeiautesDocumento : IUnknown {
  virtual HRESULT Inicializa(BSTR modulo) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  virtual HRESULT BuscaLeiautes(BSTR tipo, BSTR* nomes) = 0;  // slot 9

 protected:
  ~IQVLeiautesDocumento() = default;
};
