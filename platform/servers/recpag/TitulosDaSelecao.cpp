/*
 * Packs titles into fixed-size blocks beside an index of key and offset, then hands each out once
 * by key. The order is Inicia, Guarda for each title, Conclui, then Entrega: its binary search
 * relies on the sort made in Conclui, and Atual stays false until Conclui records the version.
 */
#include "servers/recpag/TitulosDaSelecao.h"

#include <algorithm>

#include "servers/store/RegistroCompacto.h"

void TitulosDaSelecao::Inicia()
{
  Esvazia();
  demais_ = false;
}

void TitulosDaSelecao::Guarda(REG_PONTEIRO_PS chave, const tagREG_RECPAGPS& titulo)
{
  if (demais_)
    return;
  // Made in place: a block takes another title while it has room for the
  // largest one.
  if (blocos_.empty() || MaximoCompacto<tagREG_RECPAGPS>() > BYTES_POR_BLOCO - usadosNoBloco_) {
    // Checked before allocating. At the default limit the 64th block passes, as 64 MiB is not
    // above 64 MiB, and the 65th drops everything; demais_ survives Esvazia and turns later titles
    // away until Inicia.
    if ((blocos_.size() + 1) * BYTES_POR_BLOCO > maximoBytes_) {
      Esvazia();
      demais_ = true;
      return;
    }
    blocos_.push_back(std::make_unique_for_overwrite<char[]>(BYTES_POR_BLOCO));
    restantes_.push_back(0);
    usadosNoBloco_ = 0;
  }
  auto* const destino = reinterpret_cast<unsigned char*>(blocos_.back().get()) + usadosNoBloco_;
  // One number holds block and position: 500 bytes into the third block is 2 × 1048576 + 500 =
  // 2097652, which Entrega splits again by division and remainder.
  guardados_.push_back(Guardado{NumeroDaChave(ChaveDe(chave)),
                                static_cast<std::uint32_t>((blocos_.size() - 1) * BYTES_POR_BLOCO + usadosNoBloco_)});
  ++restantes_.back();
  usadosNoBloco_ += Compacta(titulo, destino);
}

void TitulosDaSelecao::Conclui(const SessaoServidor& sessao)
{
  const auto antes = [](const Guardado& a, const Guardado& b) { return a.chave < b.chave; };
  if (!std::is_sorted(guardados_.begin(), guardados_.end(), antes))
    std::sort(guardados_.begin(), guardados_.end(), antes);
  const auto repetida = std::adjacent_find(guardados_.begin(), guardados_.end(),
                                           [](const Guardado& a, const Guardado& b) { return a.chave == b.chave; });
  if (demais_ || guardados_.empty() || repetida != guardados_.end()) {
    Esvazia();
    return;
  }
  versao_ = sessao.Versao();
}

void TitulosDaSelecao::Esvazia()
{
  guardados_ = {};
  blocos_.clear();
  restantes_.clear();
  usadosNoBloco_ = 0;
  proximo_ = 0;
  versao_.reset();
}

bool TitulosDaSelecao::Atual(const SessaoServidor& sessao) const
{
  return versao_ && *versao_ == sessao.Versao();
}

bool TitulosDaSelecao::Entrega(REG_PONTEIRO_PS chave, tagREG_RECPAGPS& destino)
{
  const std::uint64_t procurada = NumeroDaChave(ChaveDe(chave));
  // Asked in key order: most often the one after the last handed out.
  auto achado = guardados_.begin() + static_cast<std::ptrdiff_t>(proximo_);
  // The bound is tested first, because achado may be the end and must not be dereferenced.
  if (proximo_ >= guardados_.size() || achado->chave != procurada)
    achado = std::lower_bound(guardados_.begin(), guardados_.end(), procurada,
                              [](const Guardado& guardado, std::uint64_t valor) { return guardado.chave < valor; });
  if (achado == guardados_.end() || achado->chave != procurada || achado->inicio == ENTREGUE)
    return false;
  proximo_ = static_cast<std::size_t>(achado - guardados_.begin()) + 1;
  const std::size_t bloco = achado->inicio / BYTES_POR_BLOCO;
  const auto* const compacto = reinterpret_cast<const unsigned char*>(blocos_[bloco].get());
  ExpandeSobreZeros(compacto + achado->inicio % BYTES_POR_BLOCO, destino);
  // The entry is marked, not erased, so the order and proximo_ stay valid; a released block
  // likewise keeps its place in blocos_.
  achado->inicio = ENTREGUE;
  if (--restantes_[bloco] == 0)
    blocos_[bloco].reset();
  return true;
}
