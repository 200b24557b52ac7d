// IQVSessao: the session-functions server, with its class and interface
// identifiers. Methods stand in slot order; the comment on each gives its
// slot (0 to 2 are IUnknown's). Slots nobody calls are placeholders
// answering E_NOTIMPL, so that the numbering holds. What the operations of
// slots 7, 14 and 15 do is the server's: callers pass their arguments through.
//
//   servidor->Inicializa(empresa);
//   char texto[80] = "...";
//   servidor->OperacaoTexto(numero, 0, 15, 65, 80, texto);
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// {B2F706FE-7E3D-11D2-9FF1-00A0C9B6FB26}
constexpr CLSID CLSID_QVSessao = MontaGuid(0xB2F706FE, 0x7E3D, 0x11D2, {0x9F, 0xF1, 0x00, 0xA0, 0xC9, 0xB6, 0xFB, 0x26});
// {B2F706FD-7E3D-11D2-9FF1-00A0C9B6FB26}
constexpr IID IID_IQVSessao = MontaGuid(0xB2F706FD, 0x7E3D, 0x11D2, {0x9F, 0xF1, 0x00, 0xA0, 0xC9, 0xB6, 0xFB, 0x26});

// The 22-byte record of slots 14 and 15, carried as it is given.
struct REG_OPERACAO_SESSAO {
  BYTE bytes[22];
};
static_assert(sizeof(REG_OPERACAO_SESSAO) == 22);

struct IQVSessao : IUnknown {
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  // `texto` is an 80-byte buffer of the caller holding a terminated text.
  virtual HRESULT OperacaoTexto(LONG numero, LONG valor1, LONG valor2, LONG valor3, LONG tamanhoTexto,
                                char* texto) = 0;  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  virtual HRESULT Reservado9() { return E_NOTIMPL; }  // slot 9
  virtual HRESULT Reservado10() { return E_NOTIMPL; }  // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }  // slot 11
  virtual HRESULT Reservado12() { return E_NOTIMPL; }  // slot 12
  virtual HRESULT Reservado13() { return E_NOTIMPL; }  // slot 13
  virtual HRESULT OperacaoRegistro(REG_OPERACAO_SESSAO registro) = 0;  // slot 14
  virtual HRESULT OperacaoRegistroEx(REG_OPERACAO_SESSAO registro, LONG valor1, LONG valor2) = 0;  // slot 15

 protected:
  ~IQVSessao() = default;
};
