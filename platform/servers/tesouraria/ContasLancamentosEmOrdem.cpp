/*
 * Fetches one entry's text through lidos_, giving it two readers: one for a block of entries from
 * a starting key on, one for a single key.
 */
#include "servers/tesouraria/ContasLancamentosEmOrdem.h"

#include <utility>
#include <vector>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/ListasEmOrdem.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

std::optional<std::string> ContasLancamentosEmOrdem::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  const auto leBloco = [&](ChaveMesAno desde, std::size_t quantos) {
    LidosEmOrdem<ChaveMesAno, std::string>::Bloco bloco;
    bloco.valores = ArmazemTesouraria(sessao.Db(), sessao.Empresa()).LeContasDesde(desde, static_cast<int>(quantos));
    // A full block vouches only up to its last key; a short one means the entries ran out, so with
    // 10 read of 2048 it reaches the last possible key.
    bloco.fim = bloco.valores.size() >= quantos ? bloco.valores.back().first : ULTIMA_CHAVE_MES_ANO;
    return bloco;
  };
  const auto leUma = [&](ChaveMesAno procurada) -> std::optional<std::string> {
    const REG_PONTEIRO_PS ponteiro{procurada.first, procurada.second};
    // Looked up first so that a missing entry gives nullopt, while an existing one without texts
    // gives an empty string.
    if (!ArmazemTesouraria(sessao.Db(), sessao.Empresa()).LeLancamento(ponteiro))
      return std::nullopt;
    return ArmazemRecPag(sessao.Db(), sessao.Empresa())
        .LeContas(ORIGEM_LANCAMENTO, ponteiro.mesAno, ponteiro.numero)
        .value_or(std::string());
  };
  return lidos_.Le(sessao, ChaveDe(chave), leBloco, leUma);
}
