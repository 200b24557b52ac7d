/*
 * Turns a limited walk over single lines into whole lists per key, which lidas_ keeps and answers
 * from. A list may enter a block only when all its lines were read, so the last key of a full
 * block needs separate treatment.
 */
#include "servers/tesouraria/BaixasAdiantamentoEmOrdem.h"

#include <utility>

#include "servers/store/ListasEmOrdem.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

bool BaixasAdiantamentoEmOrdem::JaLidas(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  return lidas_.JaLido(sessao, ChaveDe(chave));
}

BaixasAdiantamentoEmOrdem::Linhas BaixasAdiantamentoEmOrdem::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  const ArmazemTesouraria tesouraria(sessao.Db(), sessao.Empresa());
  const auto leBloco = [&](ChaveMesAno desde, std::size_t quantos) {
    LidosEmOrdem<ChaveMesAno, Linhas>::Bloco bloco;
    std::size_t lidas = 0;
    tesouraria.PercorreBaixasAdiantamentoDesde(desde, static_cast<int>(quantos),
                                               [&](ChaveMesAno dono, const tagREG_ADIANTAMENTO_TESPS& linha) {
                                                 // Lines of one key arrive together, so comparing
                                                 // with the last key is enough to group them.
                                                 if (bloco.valores.empty() || bloco.valores.back().first != dono)
                                                   bloco.valores.emplace_back(dono, Linhas());
                                                 bloco.valores.back().second.push_back(linha);
                                                 ++lidas;
                                               });
    // Fewer lines than asked for means the walk ran out. Past this point at least one key was
    // read, so back() has an element.
    if (lidas < quantos) {
      bloco.fim = ULTIMA_CHAVE_MES_ANO;  // to the end of the lines
      return bloco;
    }
    // The limit may have cut the last key's lines: that key is read whole
    // when it is the only one, else left out of the block.
    const ChaveMesAno ultima = bloco.valores.back().first;
    // With a limit of 2048, keys of 2000 and 100 lines leave only 48 of the second: it is dropped
    // and the block ends at the first.
    if (bloco.valores.size() == 1)
      bloco.valores.back().second = tesouraria.LeBaixasAdiantamento(REG_PONTEIRO_PS{ultima.first, ultima.second});
    else
      bloco.valores.pop_back();
    bloco.fim = bloco.valores.back().first;
    return bloco;
  };
  const auto leUma = [&](ChaveMesAno procurada) -> std::optional<Linhas> {
    return tesouraria.LeBaixasAdiantamento(REG_PONTEIRO_PS{procurada.first, procurada.second});
  };
  // A key without lines answers an empty list.
  return lidas_.Le(sessao, ChaveDe(chave), leBloco, leUma).value_or(Linhas());
}
