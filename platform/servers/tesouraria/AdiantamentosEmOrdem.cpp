#include "servers/tesouraria/AdiantamentosEmOrdem.h"

#include <utility>
#include <vector>

std::optional<AdiantamentoComLinhas> AdiantamentosEmOrdem::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  const ArmazemTesouraria tesouraria(sessao.Db(), sessao.Empresa());
  const auto leBloco = [&](ChaveMesAno desde, std::size_t quantos) {
    std::vector<AdiantamentoComLinhas> lidos =
        tesouraria.LeAdiantamentosDesde(REG_PONTEIRO_PS{desde.first, desde.second}, static_cast<int>(quantos));
    BlocosEmOrdem<AdiantamentoComLinhas>::Bloco bloco;
    if (lidos.size() >= quantos)
      bloco.fim = ChaveDe(lidos.back().chave);
    bloco.lidos.reserve(lidos.size());
    for (AdiantamentoComLinhas& lido : lidos) {
      const ChaveMesAno chaveLida = ChaveDe(lido.chave);
      bloco.lidos.emplace_back(chaveLida, std::move(lido));
    }
    return bloco;
  };
  const auto leUma = [&](ChaveMesAno procurada) {
    return tesouraria.LeAdiantamentoComLinhas(REG_PONTEIRO_PS{procurada.first, procurada.second});
  };
  return lidos_.Le(sessao, ChaveDe(chave), BLOCO, leBloco, leUma);
}
