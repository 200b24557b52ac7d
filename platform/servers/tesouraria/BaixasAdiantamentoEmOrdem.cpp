#include "servers/tesouraria/BaixasAdiantamentoEmOrdem.h"

#include <utility>

#include "servers/tesouraria/ArmazemTesouraria.h"

bool BaixasAdiantamentoEmOrdem::JaLidas(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  return lidas_.Cobre(sessao, ChaveDe(chave));
}

BaixasAdiantamentoEmOrdem::Linhas BaixasAdiantamentoEmOrdem::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  const ArmazemTesouraria tesouraria(sessao.Db(), sessao.Empresa());
  const auto leBloco = [&](ChaveMesAno desde, std::size_t quantos) {
    BlocosEmOrdem<Linhas>::Bloco bloco;
    std::size_t lidas = 0;
    tesouraria.PercorreBaixasAdiantamentoDesde(desde, static_cast<int>(quantos),
                                               [&](ChaveMesAno dono, const tagREG_ADIANTAMENTO_TESPS& linha) {
                                                 if (bloco.lidos.empty() || bloco.lidos.back().first != dono)
                                                   bloco.lidos.emplace_back(dono, Linhas());
                                                 bloco.lidos.back().second.push_back(linha);
                                                 ++lidas;
                                               });
    if (lidas < quantos)
      return bloco;  // to the end of the lines
    // The limit may have cut the last key's lines: that key is read whole
    // when it is the only one, else left out of the block.
    const ChaveMesAno ultima = bloco.lidos.back().first;
    if (bloco.lidos.size() == 1)
      bloco.lidos.back().second = tesouraria.LeBaixasAdiantamento(REG_PONTEIRO_PS{ultima.first, ultima.second});
    else
      bloco.lidos.pop_back();
    bloco.fim = bloco.lidos.back().first;
    return bloco;
  };
  const auto leUma = [&](ChaveMesAno procurada) -> std::optional<Linhas> {
    return tesouraria.LeBaixasAdiantamento(REG_PONTEIRO_PS{procurada.first, procurada.second});
  };
  return lidas_.Le(sessao, ChaveDe(chave), BLOCO, leBloco, leUma).value_or(Linhas());
}
