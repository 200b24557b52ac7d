// IQVCategoria: the register-codes server (customer and supplier categories
// among them). Its identifiers are CLSID_QVCategoria and IID_IQVCategoria.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Every method answers an HRESULT; 0 is success, a
// positive answer "nothing found".
//
//   categorias->Inicializa(sessao);
//   LONG quantos = 0; REG_CATEGORIA* categoria = nullptr;
//   if (categorias->BuscaCodigo(1, codigo, &quantos, &categoria) == S_OK) { ...; CoTaskMemFree(categoria); }
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "servers/interfaces/RegistrosCategoria.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

constexpr CLSID CLSID_QVCategoria = MontaGuid(0x9A9B5F2A, 0x8DDD, 0x41D3, {0x88, 0x6E, 0x46, 0x5D, 0x13, 0x79, 0xB0, 0xB1});
constexpr IID IID_IQVCategoria = MontaGuid(0x18A67E8A, 0xF139, 0x4C39, {0xB0, 0x3B, 0x5C, 0x69, 0x66, 0xFB, 0x39, 0x64});

struct IQVCategoria : IUnknown {
  virtual HRESULT Reservado3() { return E_NOTIMPL; }  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  // The entry `codigo` of the list `tipo` (1: categories) in task memory,
  // which the caller frees; `quantidade` receives how many records it holds.
  virtual HRESULT BuscaCodigo(LONG tipo, LONG codigo, LONG* quantidade, REG_CATEGORIA** registro) = 0;  // slot 6
  virtual HRESULT Inicializa(REG_INICIALIZA_CATEGORIA sessao) = 0;  // slot 7
};
