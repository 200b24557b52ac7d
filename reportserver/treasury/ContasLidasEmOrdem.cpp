/*
 * Caches the server's answer for each entry key, failures included, so that reading ahead and
 * later lookups share one call per key.
 */
#include "reportserver/treasury/ContasLidasEmOrdem.h"

#include <algorithm>

void ContasLidasEmOrdem::LeEmOrdem(IQVZR_Tesouraria& tesouraria, std::vector<Chave> chaves)
{
  // Sorting also brings repeats together, which unique needs: (5,9), (5,2), (4,7), (5,2) are asked
  // as (4,7), (5,2), (5,9).
  std::ranges::sort(chaves);
  const auto repetidas = std::ranges::unique(chaves);
  chaves.erase(repetidas.begin(), repetidas.end());
  for (const Chave& chave : chaves)
    if (FAILED(Pede(tesouraria, chave).resultado))
      return;
}

HRESULT ContasLidasEmOrdem::Busca(IQVZR_Tesouraria& tesouraria, WORD mesAno, LONG numero, BSTR& texto)
{
  const Chave chave{mesAno, numero};
  const auto lida = m_respostas.find(chave);
  const Resposta& resposta = lida != m_respostas.end() ? lida->second : Pede(tesouraria, chave);
  texto = resposta.texto.get();
  return resposta.resultado;
}

const ContasLidasEmOrdem::Resposta& ContasLidasEmOrdem::Pede(IQVZR_Tesouraria& tesouraria, const Chave& chave)
{
  BSTR bruto = nullptr;
  const HRESULT resultado = tesouraria.BuscaContas(chave.first, chave.second, m_origem, &bruto);
  // Map nodes do not move, so the reference returned stays valid while later keys are added.
  Resposta& resposta = m_respostas[chave];
  resposta.resultado = resultado;
  resposta.texto.reset(bruto);
  return resposta;
}
