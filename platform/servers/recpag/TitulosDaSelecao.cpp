#include "servers/recpag/TitulosDaSelecao.h"

#include <algorithm>

#include "servers/store/ChaveMesAno.h"

namespace {

bool Antes(const REG_PONTEIRO_PS& a, const REG_PONTEIRO_PS& b) { return ChaveDe(a) < ChaveDe(b); }

}  // namespace

void TitulosDaSelecao::Inicia()
{
  Esvazia();
  demais_ = false;
}

void TitulosDaSelecao::Guarda(const tagREG_RECPAGPS& titulo)
{
  if (demais_)
    return;
  if (guardados_ == MAXIMO) {
    Esvazia();
    demais_ = true;
    return;
  }
  if (guardados_ == blocos_.size() * POR_BLOCO)
    blocos_.push_back(std::make_unique_for_overwrite<tagREG_RECPAGPS[]>(POR_BLOCO));
  blocos_.back()[guardados_ % POR_BLOCO] = titulo;
  ++guardados_;
}

void TitulosDaSelecao::Conclui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves)
{
  if (demais_ || guardados_ == 0 || chaves.size() != guardados_ ||
      std::adjacent_find(chaves.begin(), chaves.end(), [](const auto& a, const auto& b) { return !Antes(a, b); }) !=
          chaves.end()) {
    Esvazia();
    return;
  }
  chaves_ = chaves;
  versao_ = sessao.Versao();
}

void TitulosDaSelecao::Esvazia()
{
  chaves_ = {};
  blocos_.clear();
  guardados_ = 0;
  versao_.reset();
}

bool TitulosDaSelecao::Atual(const SessaoServidor& sessao) const
{
  return versao_ && *versao_ == sessao.Versao();
}

std::optional<tagREG_RECPAGPS> TitulosDaSelecao::Entrega(REG_PONTEIRO_PS chave)
{
  const auto achada = std::lower_bound(chaves_.begin(), chaves_.end(), chave, Antes);
  if (achada == chaves_.end() || Antes(chave, *achada))
    return std::nullopt;
  const auto posicao = static_cast<std::size_t>(achada - chaves_.begin());
  std::unique_ptr<tagREG_RECPAGPS[]>& bloco = blocos_[posicao / POR_BLOCO];
  if (!bloco)
    return std::nullopt;
  const tagREG_RECPAGPS titulo = bloco[posicao % POR_BLOCO];
  if (posicao % POR_BLOCO == POR_BLOCO - 1 || posicao + 1 == chaves_.size())
    bloco.reset();
  return titulo;
}
