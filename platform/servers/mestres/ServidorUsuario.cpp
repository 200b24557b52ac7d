/*
 * Reads user data for the session's company, once Inicializa has opened that session. BuscaUsuario
 * and BuscaFiliaisAtivas both go through LeMestre with the user number as key and differ in the
 * record type they ask for, while VerificaPermissao queries the store itself.
 */
#include "servers/mestres/ServidorUsuario.h"

#include <optional>

#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"
#include "servers/store/TextoCampo.h"

ServidorUsuario::ServidorUsuario() : sessao_(SERVIDOR_USUARIO) {}

HRESULT ServidorUsuario::Inicializa(REG_SESSAO_PS sessao) { return InicializaMestres(sessao_, sessao); }

HRESULT ServidorUsuario::BuscaUsuario(WORD usuario, REG_USUARIO* registro)
{
  return LeMestre(sessao_, "BuscaUsuario", ArgumentosChamada("usuario", usuario), usuario, registro);
}

HRESULT ServidorUsuario::BuscaFiliaisAtivas(WORD usuario, FILIAIS_ATIVAS* filiais)
{
  return LeMestre(sessao_, "BuscaFiliaisAtivas", ArgumentosChamada("usuario", usuario), usuario, filiais);
}

HRESULT ServidorUsuario::VerificaPermissao(REG_PERMISSAO_USUARIO chave, LONG item, LONG* resposta)
{
  const WORD usuario = chave.usuario;  // a packed field: copied, never bound to a reference
  return sessao_.Atende("VerificaPermissao", ArgumentosChamada("usuario", usuario, "item", item), [&]() -> HRESULT {
    if (resposta == nullptr)
      return E_POINTER;
    const std::optional<LONG> lida =
        ArmazemMestres(sessao_.Db(), sessao_.Empresa()).LePermissao(usuario, TextoDoCampo(chave.modulo), item);
    *resposta = lida.value_or(0);
    // A stored answer of 0 and an absent permission both put 0 in resposta; just the return code,
    // S_OK or S_FALSE, tells them apart.
    return lida ? S_OK : S_FALSE;
  });
}
