// IQVPQ_Usuario: the users-and-permissions server (the user record, the
// branches enabled for a user, permissions). Its identifiers are
// CLSID_QVPQ_Usuario and IID_IQVPQ_Usuario (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
//
//   REG_USUARIO registro{};
//   if (usuarios->BuscaUsuario(usuario, &registro) == S_OK) ... registro.nome ...
#pragma once

#include "com/IUnknown.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosSessao.h"
#include "servers/interfaces/RegistrosUsuario.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVPQ_Usuario : IUnknown {
  // Required before any other call.
  virtual HRESULT Inicializa(REG_SESSAO_PS sessao) = 0;  // slot 3
  virtual HRESULT BuscaUsuario(WORD usuario, REG_USUARIO* registro) = 0;  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  virtual HRESULT BuscaFiliaisAtivas(WORD usuario, FILIAIS_ATIVAS* filiais) = 0;  // slot 8
  virtual HRESULT Reservado9() { return E_NOTIMPL; }  // slot 9
  virtual HRESULT Reservado10() { return E_NOTIMPL; }  // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }  // slot 11
  // The permission of the user and module of `chave` for `item`.
  virtual HRESULT VerificaPermissao(REG_PERMISSAO_USUARIO chave, LONG item, LONG* resposta) = 0;  // slot 12

 protected:
  ~IQVPQ_Usuario() = default;
};
