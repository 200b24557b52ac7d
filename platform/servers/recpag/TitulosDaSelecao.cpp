#include "servers/recpag/TitulosDaSelecao.h"

#include <algorithm>
#include <utility>

#include "servers/store/ChaveMesAno.h"

namespace {

bool Antes(const REG_PONTEIRO_PS& a, const REG_PONTEIRO_PS& b) { return ChaveDe(a) < ChaveDe(b); }

}  // namespace

void TitulosDaSelecao::Substitui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves,
                                 std::vector<tagREG_RECPAGPS> titulos)
{
  Esvazia();
  if (titulos.empty() || titulos.size() != chaves.size() || titulos.size() > MAXIMO ||
      std::adjacent_find(chaves.begin(), chaves.end(), [](const auto& a, const auto& b) { return !Antes(a, b); }) !=
          chaves.end())
    return;
  chaves_ = chaves;
  titulos_ = std::move(titulos);
  versao_ = sessao.Versao();
}

void TitulosDaSelecao::Esvazia()
{
  chaves_ = {};
  titulos_ = {};
  versao_.reset();
}

bool TitulosDaSelecao::Atual(const SessaoServidor& sessao) const
{
  return versao_ && *versao_ == sessao.Versao();
}

std::optional<tagREG_RECPAGPS> TitulosDaSelecao::Le(REG_PONTEIRO_PS chave) const
{
  const auto achada = std::lower_bound(chaves_.begin(), chaves_.end(), chave, Antes);
  if (achada == chaves_.end() || Antes(chave, *achada))
    return std::nullopt;
  return titulos_[static_cast<std::size_t>(achada - chaves_.begin())];
}
