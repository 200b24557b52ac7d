// The titles a filtered count read to test them, kept for the records calls
// that follow it (a report asks them right after, all at once or a block at
// a time, in key order) while the store stays as at the count. Each is kept
// compact (its runs of zero bytes as their length: a title is mostly
// zeros), in blocks of BYTES_POR_BLOCO; a count whose titles take more than
// MAXIMO_BYTES keeps none. A block goes once its last title was handed
// out, so the memory of what was read serves what the report builds next;
// all go at the next count. A title asked again after its block went is
// not kept: the caller reads it.
//
//   TitulosDaSelecao titulos;   // one per server object
//   titulos.Inicia(); ... titulos.Guarda(titulo) ...; titulos.Conclui(sessao_, chaves);   // in the count
//   if (titulos.Atual(sessao_)) ... titulos.Entrega(chave) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"

class TitulosDaSelecao {
 public:
  // Bytes of kept titles at most.
  static constexpr std::size_t MAXIMO_BYTES = 64 * 1024 * 1024;
  // Bytes of a block (about a megabyte: the heap hands blocks that size
  // out of what it keeps, where it maps a buffer of them all anew).
  static constexpr std::size_t BYTES_POR_BLOCO = 1024 * 1024;

  // A count begins: what was kept goes.
  void Inicia();
  // A title the count took, in the count's order; past MAXIMO_BYTES none are kept.
  void Guarda(const tagREG_RECPAGPS& titulo);
  // The count's keys, one per title given to Guarda; none are kept when
  // their number differs or they are not in key order.
  void Conclui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves);
  void Esvazia();

  // True when titles are kept and the store is as at the count.
  bool Atual(const SessaoServidor& sessao) const;
  // The kept title of that key, its block let go when it is the block's
  // last; nullopt when none is kept.
  std::optional<tagREG_RECPAGPS> Entrega(REG_PONTEIRO_PS chave);

 private:
  std::vector<REG_PONTEIRO_PS> chaves_;
  std::vector<std::uint32_t> inicios_;  // of each title: its block × BYTES_POR_BLOCO + where it starts in it
  std::vector<std::unique_ptr<char[]>> blocos_;
  std::size_t usadosNoBloco_ = 0;
  bool demais_ = false;  // more than MAXIMO_BYTES were given
  std::optional<SessaoServidor::VersaoDados> versao_;
};
