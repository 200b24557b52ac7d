// The titles a filtered count read to test them, kept for the records calls
// that follow it (a report asks them right after, all at once or a block at
// a time, in key order) while the store stays as at the count. Each is kept
// compact (servers/store/RegistroCompacto.h: a title is mostly zeros), in
// blocks of BYTES_POR_BLOCO, in the order the count read them
// (any order: they are found by key); a count whose titles take more than
// MAXIMO_BYTES keeps none. A block goes once every title in it was handed
// out, so the memory of what was read serves what the report builds next;
// all go at the next count. A title is handed out once: asked again, the
// caller reads it.
//
//   TitulosDaSelecao titulos;   // one per server object
//   titulos.Inicia(); ... titulos.Guarda(chave, titulo) ...; titulos.Conclui(sessao_);   // in the count
//   if (titulos.Atual(sessao_)) ... titulos.Entrega(chave, destino) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/ChaveMesAno.h"

class TitulosDaSelecao {
 public:
  // Bytes of kept titles at most.
  static constexpr std::size_t MAXIMO_BYTES = 64 * 1024 * 1024;
  // Bytes of a block (about a megabyte: the heap hands blocks that size
  // out of what it keeps, where it maps a buffer of them all anew).
  static constexpr std::size_t BYTES_POR_BLOCO = 1024 * 1024;

  // `maximoBytes`: MAXIMO_BYTES, or less (a whole number of blocks) in a test.
  explicit TitulosDaSelecao(std::size_t maximoBytes = MAXIMO_BYTES) : maximoBytes_(maximoBytes) {}

  // A count begins: what was kept goes.
  void Inicia();
  // A title the count took, under its key; past MAXIMO_BYTES none are kept.
  void Guarda(REG_PONTEIRO_PS chave, const tagREG_RECPAGPS& titulo);
  // The count ended: the titles are found by key from now on. None are
  // kept when a key was given twice.
  void Conclui(const SessaoServidor& sessao);
  void Esvazia();

  // True when titles are kept and the store is as at the count.
  bool Atual(const SessaoServidor& sessao) const;
  // The kept title of that key written into `destino`, which the caller
  // hands in zeroed (its buffer: no copy in between), its block let go
  // when it was the block's last kept; false, with `destino` untouched,
  // when none is kept.
  bool Entrega(REG_PONTEIRO_PS chave, tagREG_RECPAGPS& destino);

 private:
  struct Guardado {
    std::uint64_t chave;   // NumeroDaChave
    std::uint32_t inicio;  // its block × BYTES_POR_BLOCO + where it starts in it; ENTREGUE once handed out
  };
  static constexpr std::uint32_t ENTREGUE = UINT32_MAX;

  const std::size_t maximoBytes_;
  std::vector<Guardado> guardados_;  // in the order given; by key after Conclui
  std::vector<std::unique_ptr<char[]>> blocos_;
  std::vector<std::uint32_t> restantes_;  // of each block: its titles not handed out yet
  std::size_t usadosNoBloco_ = 0;
  std::size_t proximo_ = 0;  // in guardados_: after the last handed out
  bool demais_ = false;  // more than MAXIMO_BYTES were given
  std::optional<SessaoServidor::VersaoDados> versao_;
};
