// UsuarioSemServicos: the users server (IQVPQ_Usuario) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class UsuarioDeTeste final : public ObjetoCom<UsuarioDeTeste, UsuarioSemServicos> {
//     static const IID& IidInterface() { return IID_IQVPQ_Usuario; }
//     HRESULT BuscaFiliaisAtivas(WORD usuario, FILIAIS_ATIVAS* filiais) override;
//   };
#pragma once

#include "servers/interfaces/IQVPQ_Usuario.h"
#include "win32/HResult.h"

class UsuarioSemServicos : public IQVPQ_Usuario {
 public:
  HRESULT Inicializa(REG_SESSAO_PS) override { return E_NOTIMPL; }
  HRESULT BuscaUsuario(WORD, REG_USUARIO*) override { return E_NOTIMPL; }
  HRESULT BuscaFiliaisAtivas(WORD, FILIAIS_ATIVAS*) override { return E_NOTIMPL; }
  HRESULT VerificaPermissao(REG_PERMISSAO_USUARIO, LONG, LONG*) override { return E_NOTIMPL; }

 protected:
  UsuarioSemServicos() = default;
  ~UsuarioSemServicos() = default;
};
