/*
 * Hands LidosEmOrdem two ways to read advances, a block from a key on and a single entry, and lets
 * it answer each call from them.
 */
#include "servers/tesouraria/AdiantamentosEmOrdem.h"

#include <utility>
#include <vector>

#include "servers/store/ListasEmOrdem.h"

std::optional<AdiantamentoComLinhas> AdiantamentosEmOrdem::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  const ArmazemTesouraria tesouraria(sessao.Db(), sessao.Empresa());
  const auto leBloco = [&](ChaveMesAno desde, std::size_t quantos) {
    std::vector<AdiantamentoComLinhas> lidos =
        tesouraria.LeAdiantamentosDesde(REG_PONTEIRO_PS{desde.first, desde.second}, static_cast<int>(quantos));
    LidosEmOrdem<ChaveMesAno, AdiantamentoComLinhas>::Bloco bloco;
    // A full block answers only up to its last key; a short one, say 100 entries of 256 asked,
    // reached the table's end, so it answers for every later key too.
    bloco.fim = lidos.size() >= quantos ? ChaveDe(lidos.back().chave) : ULTIMA_CHAVE_MES_ANO;
    bloco.valores.reserve(lidos.size());
    for (AdiantamentoComLinhas& lido : lidos) {
      const ChaveMesAno chaveLida = ChaveDe(lido.chave);
      bloco.valores.emplace_back(chaveLida, std::move(lido));
    }
    return bloco;
  };
  const auto leUma = [&](ChaveMesAno procurada) {
    return tesouraria.LeAdiantamentoComLinhas(REG_PONTEIRO_PS{procurada.first, procurada.second});
  };
  return lidos_.Le(sessao, ChaveDe(chave), leBloco, leUma);
}
