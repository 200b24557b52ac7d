/*
 * Opens a plan server session for one company and then serves accounts by position, asking the
 * server only the first time each is wanted. Inicializa sizes the cache that Le fills, so before
 * it Le finds no positions and answers zeros.
 */
#include "reportserver/core/CBufferPlano.h"

#include <cstring>

#include "framework/CriaInstanciaServidor.h"

HRESULT CBufferPlano::Inicializa(const CString& empresa, WORD usuario, char tipoPlano)
{
  if (m_plano.GetInterfacePtr() == nullptr) {
    const HRESULT resultado = m_plano.CreateInstance(CLSID_QVPQ_Plano, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
    if (FAILED(resultado))
      return resultado;
  }
  REG_INICIALIZA_PS sessao{};
  std::strncpy(sessao.empresa, empresa, sizeof sessao.empresa - 1);
  sessao.usuario = usuario;
  sessao.tipo = tipoPlano == PLANO_GERENCIAL ? PLANO_GERENCIAL : PLANO_CONTABIL;
  HRESULT resultado = m_plano->Inicializa(sessao);
  if (FAILED(resultado))
    return resultado;
  LONG ultima = 0;
  resultado = m_plano->BuscaQuantidadeContas(&ultima);
  if (FAILED(resultado))
    return resultado;
  // The server's answer is taken as the last position, not a count: 10 makes 11 items, 0 to 10,
  // and a negative one makes none.
  m_itens.assign(ultima < 0 ? 0 : static_cast<std::size_t>(ultima) + 1, Item{});
  return S_OK;
}

HRESULT CBufferPlano::Le(LONG posicao, _RegContaPS* conta)
{
  *conta = _RegContaPS{};
  if (posicao < 0 || static_cast<std::size_t>(posicao) >= m_itens.size())
    return S_OK;
  Item& item = m_itens[static_cast<std::size_t>(posicao)];
  if (!item.lido) {
    const HRESULT resultado = m_plano->Le(posicao, &item.conta);
    if (FAILED(resultado)) {
      // A failed read may have filled part of the item; it is cleared and stays unread, so the
      // next call asks again.
      item.conta = _RegContaPS{};
      return resultado;
    }
    item.lido = true;
  }
  *conta = item.conta;
  return S_OK;
}
