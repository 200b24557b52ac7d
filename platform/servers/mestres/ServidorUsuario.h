// The users-and-permissions server over the store: the user record, the
// branches enabled for a user, and the answer of a permission query (user,
// module and item). A user, branch table or permission that does not exist
// answers S_FALSE with the record (or answer) zeroed.
//
//   IQVPQ_Usuario* usuarios = new ServidorUsuario;
//   usuarios->Inicializa(sessao);                     // REG_SESSAO_PS
//   FILIAIS_ATIVAS filiais{};
//   usuarios->BuscaFiliaisAtivas(1, &filiais);
//   usuarios->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVPQ_Usuario.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_USUARIO = "Usuario";

class ServidorUsuario final : public ObjetoCom<ServidorUsuario, IQVPQ_Usuario> {
 public:
  ServidorUsuario();
  static const IID& IidInterface() { return IID_IQVPQ_Usuario; }

  HRESULT Inicializa(REG_SESSAO_PS sessao) override;
  HRESULT BuscaUsuario(WORD usuario, REG_USUARIO* registro) override;
  HRESULT BuscaFiliaisAtivas(WORD usuario, FILIAIS_ATIVAS* filiais) override;
  HRESULT VerificaPermissao(REG_PERMISSAO_USUARIO chave, LONG item, LONG* resposta) override;

 private:
  SessaoServidor sessao_;
};
