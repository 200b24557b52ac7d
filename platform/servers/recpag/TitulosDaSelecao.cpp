#include "servers/recpag/TitulosDaSelecao.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/RegistroCompacto.h"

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
  std::array<unsigned char, MaximoCompacto<tagREG_RECPAGPS>()> compacto;
  const std::size_t tamanho = Compacta(titulo, compacto.data());
  if (blocos_.empty() || tamanho > BYTES_POR_BLOCO - usadosNoBloco_) {
    if ((blocos_.size() + 1) * BYTES_POR_BLOCO > MAXIMO_BYTES) {
      Esvazia();
      demais_ = true;
      return;
    }
    blocos_.push_back(std::make_unique_for_overwrite<char[]>(BYTES_POR_BLOCO));
    usadosNoBloco_ = 0;
  }
  std::memcpy(blocos_.back().get() + usadosNoBloco_, compacto.data(), tamanho);
  inicios_.push_back(static_cast<std::uint32_t>((blocos_.size() - 1) * BYTES_POR_BLOCO + usadosNoBloco_));
  usadosNoBloco_ += tamanho;
}

void TitulosDaSelecao::Conclui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves)
{
  if (demais_ || inicios_.empty() || chaves.size() != inicios_.size() ||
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
  inicios_ = {};
  blocos_.clear();
  usadosNoBloco_ = 0;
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
  const std::size_t bloco = inicios_[posicao] / BYTES_POR_BLOCO;
  std::unique_ptr<char[]>& guardado = blocos_[bloco];
  if (!guardado)
    return std::nullopt;
  const tagREG_RECPAGPS titulo =
      Expande<tagREG_RECPAGPS>(reinterpret_cast<const unsigned char*>(guardado.get()) + inicios_[posicao] % BYTES_POR_BLOCO);
  if (posicao + 1 == inicios_.size() || inicios_[posicao + 1] / BYTES_POR_BLOCO != bloco)
    guardado.reset();
  return titulo;
}
