#include "servers/tesouraria/AdiantamentosEmOrdem.h"

#include <utility>
#include <vector>

bool AdiantamentosEmOrdem::NoBloco(ChaveMesAno chave) const
{
  return inicio_ && *inicio_ <= chave && (!fim_ || chave <= *fim_);
}

std::optional<AdiantamentoComLinhas> AdiantamentosEmOrdem::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  const ChaveMesAno procurada = ChaveDe(chave);
  const std::optional<ChaveMesAno> anterior = std::exchange(anterior_, procurada);
  if (inicio_) {
    const SessaoServidor::VersaoDados agora = sessao.Versao();
    if (versao_ != agora) {
      bloco_.clear();
      inicio_.reset();
      fim_.reset();
    }
  }
  if (!NoBloco(procurada)) {
    const ArmazemTesouraria tesouraria(sessao.Db(), sessao.Empresa());
    if (!anterior || procurada <= *anterior)
      return tesouraria.LeAdiantamentoComLinhas(chave);
    // The version before the read: a commit during it is seen at the next call.
    versao_ = sessao.Versao();
    std::vector<AdiantamentoComLinhas> lidos = tesouraria.LeAdiantamentosDesde(chave, BLOCO);
    bloco_.clear();
    inicio_ = procurada;
    fim_.reset();
    if (lidos.size() >= static_cast<std::size_t>(BLOCO))
      fim_ = ChaveDe(lidos.back().chave);
    for (AdiantamentoComLinhas& lido : lidos) {
      const ChaveMesAno chaveLida = ChaveDe(lido.chave);
      bloco_.emplace(chaveLida, std::move(lido));
    }
  }
  const auto achado = bloco_.find(procurada);
  if (achado == bloco_.end())
    return std::nullopt;
  return achado->second;
}
