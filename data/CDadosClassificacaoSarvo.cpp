/*
 * Fetches a management account's record through the data object and hands on its classification
 * text and status.
 */
#include "data/CDadosClassificacaoSarvo.h"

HRESULT LeitorContaGerencialSarvo::LeClassificacao(WORD conta, CString& classificacao) const
{
  return TextoDe<_RegContaPS>([&](_RegContaPS* registro) { return m_dados->LeContaGerencial(conta, registro); },
                              &_RegContaPS::classificacao, classificacao);
}
