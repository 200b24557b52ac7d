// CDadosSarvo: the user's parameters, permission and enabled branches.
#include "data/CDadosSarvo.h"

#include <cstring>

HRESULT CDadosSarvo::LeFiliaisAtivas(FILIAIS_ATIVAS* filiais)
{
  *filiais = FILIAIS_ATIVAS{};
  // Read aside: a failed answer enables no branch.
  FILIAIS_ATIVAS lidas{};
  // The server is fetched inside the callable, so each run asks the getter again and can pick up a
  // server that was not ready before.
  const HRESULT resultado = RepeteChamada([&] {
    IQVPQ_Usuario* const servidor = GetServidorUsuario();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->BuscaFiliaisAtivas(m_usuario, &lidas);
  });
  if (FAILED(resultado)) {
    RelataSeMostra(resultado, 258598, 5, __LINE__);
    return resultado;
  }
  *filiais = lidas;
  // Success codes other than S_OK reach the caller too, together with the list that was read.
  return resultado;
}

// Two server calls in order: the user's record gives the two parameters, then the permission for
// the item goes to resposta. If only the second fails, both parameters are already set although a
// failure is returned.
HRESULT CDadosSarvo::LeParametrosUsuario(LONG item, LONG* parametro1, LONG* parametro2, LONG* resposta)
{
  REG_USUARIO usuario{};
  const HRESULT leitura = RepeteChamada([&] {
    IQVPQ_Usuario* const servidor = GetServidorUsuario();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->BuscaUsuario(m_usuario, &usuario);
  });
  if (FAILED(leitura)) {
    RelataSeMostra(leitura, 246662, 5, __LINE__);
    return leitura;
  }
  *parametro1 = usuario.parametro1;
  *parametro2 = usuario.parametro2;

  REG_PERMISSAO_USUARIO chave{};
  chave.usuario = m_usuario;
  // Three bytes: the two letters and the closing zero.
  std::memcpy(chave.modulo, "ZR", 3);
  const HRESULT permissao = RepeteChamada([&] {
    IQVPQ_Usuario* const servidor = GetServidorUsuario();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->VerificaPermissao(chave, item, resposta);
  });
  if (FAILED(permissao))
    RelataSeMostra(permissao, 246671, 5, __LINE__);
  return permissao;
}
