#include "servers/recpag/TitulosDaSelecao.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// A title is kept as the mask of its nonzero 4-byte words followed by
// those words: a title's nonzero bytes sit in a few fields, so it is nearly
// as small as a form of byte runs, and it takes a few steps per word to
// make and one per nonzero word to undo.
constexpr std::size_t PALAVRAS = sizeof(tagREG_RECPAGPS) / 4;
static_assert(sizeof(tagREG_RECPAGPS) % 4 == 0);
static_assert(std::endian::native == std::endian::little);
constexpr std::size_t PARTES_MASCARA = (PALAVRAS + 63) / 64;
constexpr std::size_t BYTES_MASCARA = (PALAVRAS + 7) / 8;
constexpr std::size_t MAXIMO_GUARDADO = BYTES_MASCARA + sizeof(tagREG_RECPAGPS);

// Marks word `palavra` as kept and writes it at `saida`; where the next one goes.
inline unsigned char* PoePalavra(std::uint32_t valor, std::size_t palavra, std::uint64_t* mascara,
                                 unsigned char* saida)
{
  std::memcpy(saida, &valor, sizeof valor);
  const bool mantida = valor != 0;
  mascara[palavra / 64] |= std::uint64_t{mantida} << (palavra % 64);
  return saida + (mantida ? sizeof valor : 0);
}

// Writes the title kept at `destino` (MAXIMO_GUARDADO bytes at least); the size used.
std::size_t GuardaPalavras(const tagREG_RECPAGPS& titulo, unsigned char* destino)
{
  const auto* const origem = reinterpret_cast<const unsigned char*>(&titulo);
  std::uint64_t mascara[PARTES_MASCARA] = {};
  unsigned char* saida = destino + BYTES_MASCARA;
  // Two words at a time: most pairs are zero.
  std::size_t palavra = 0;
  for (; palavra + 2 <= PALAVRAS; palavra += 2) {
    std::uint64_t par;
    std::memcpy(&par, origem + 4 * palavra, sizeof par);
    if (par == 0)
      continue;
    saida = PoePalavra(static_cast<std::uint32_t>(par), palavra, mascara, saida);
    saida = PoePalavra(static_cast<std::uint32_t>(par >> 32), palavra + 1, mascara, saida);
  }
  if (palavra < PALAVRAS) {
    std::uint32_t ultima;
    std::memcpy(&ultima, origem + 4 * palavra, sizeof ultima);
    saida = PoePalavra(ultima, palavra, mascara, saida);
  }
  std::memcpy(destino, mascara, BYTES_MASCARA);
  return static_cast<std::size_t>(saida - destino);
}

tagREG_RECPAGPS ExpandePalavras(const unsigned char* origem)
{
  tagREG_RECPAGPS titulo{};
  auto* const destino = reinterpret_cast<unsigned char*>(&titulo);
  std::uint64_t mascara[PARTES_MASCARA] = {};
  std::memcpy(mascara, origem, BYTES_MASCARA);
  const unsigned char* palavra = origem + BYTES_MASCARA;
  for (std::size_t parte = 0; parte < PARTES_MASCARA; ++parte)
    for (std::uint64_t bits = mascara[parte]; bits != 0; bits &= bits - 1) {
      const std::size_t indice = parte * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      std::memcpy(destino + 4 * indice, palavra, 4);
      palavra += 4;
    }
  return titulo;
}

}  // namespace

void TitulosDaSelecao::Inicia()
{
  Esvazia();
  demais_ = false;
}

void TitulosDaSelecao::Guarda(REG_PONTEIRO_PS chave, const tagREG_RECPAGPS& titulo)
{
  if (demais_)
    return;
  std::array<unsigned char, MAXIMO_GUARDADO> compacto;
  const std::size_t tamanho = GuardaPalavras(titulo, compacto.data());
  if (blocos_.empty() || tamanho > BYTES_POR_BLOCO - usadosNoBloco_) {
    if ((blocos_.size() + 1) * BYTES_POR_BLOCO > maximoBytes_) {
      Esvazia();
      demais_ = true;
      return;
    }
    blocos_.push_back(std::make_unique_for_overwrite<char[]>(BYTES_POR_BLOCO));
    restantes_.push_back(0);
    usadosNoBloco_ = 0;
  }
  std::memcpy(blocos_.back().get() + usadosNoBloco_, compacto.data(), tamanho);
  guardados_.push_back(Guardado{NumeroDaChave(ChaveDe(chave)),
                                static_cast<std::uint32_t>((blocos_.size() - 1) * BYTES_POR_BLOCO + usadosNoBloco_)});
  ++restantes_.back();
  usadosNoBloco_ += tamanho;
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

std::optional<tagREG_RECPAGPS> TitulosDaSelecao::Entrega(REG_PONTEIRO_PS chave)
{
  const std::uint64_t procurada = NumeroDaChave(ChaveDe(chave));
  // Asked in key order: most often the one after the last handed out.
  auto achado = guardados_.begin() + static_cast<std::ptrdiff_t>(proximo_);
  if (proximo_ >= guardados_.size() || achado->chave != procurada)
    achado = std::lower_bound(guardados_.begin(), guardados_.end(), procurada,
                              [](const Guardado& guardado, std::uint64_t valor) { return guardado.chave < valor; });
  if (achado == guardados_.end() || achado->chave != procurada || achado->inicio == ENTREGUE)
    return std::nullopt;
  proximo_ = static_cast<std::size_t>(achado - guardados_.begin()) + 1;
  const std::size_t bloco = achado->inicio / BYTES_POR_BLOCO;
  const tagREG_RECPAGPS titulo = ExpandePalavras(reinterpret_cast<const unsigned char*>(blocos_[bloco].get()) +
                                                 achado->inicio % BYTES_POR_BLOCO);
  achado->inicio = ENTREGUE;
  if (--restantes_[bloco] == 0)
    blocos_[bloco].reset();
  return titulo;
}
