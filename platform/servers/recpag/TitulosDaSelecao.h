// The titles a filtered count read to test them, kept for the records calls
// that follow it (a report asks them right after, all at once or a block at
// a time, in key order) while the store stays as at the count; a count of
// more than MAXIMO keeps none. They are kept in blocks of POR_BLOCO, and a
// block goes once its last title was handed out, so the memory of what was
// read serves what the report builds next; all go at the next count. A
// title asked again after its block went is not kept: the caller reads it.
//
//   TitulosDaSelecao titulos;   // one per server object
//   titulos.Inicia(); ... titulos.Guarda(titulo) ...; titulos.Conclui(sessao_, chaves);   // in the count
//   if (titulos.Atual(sessao_)) ... titulos.Entrega(chave) ...
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"

class TitulosDaSelecao {
 public:
  // Titles kept at most (64 MB of records).
  static constexpr std::size_t MAXIMO = 64 * 1024 * 1024 / sizeof(tagREG_RECPAGPS);
  // Titles of a block (about a megabyte: the heap hands blocks that size
  // out of what it keeps, where it maps a buffer of them all anew).
  static constexpr std::size_t POR_BLOCO = 2048;

  // A count begins: what was kept goes.
  void Inicia();
  // A title the count took, in the count's order; past MAXIMO none are kept.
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
  std::vector<std::unique_ptr<tagREG_RECPAGPS[]>> blocos_;
  std::size_t guardados_ = 0;
  bool demais_ = false;  // more than MAXIMO were given
  std::optional<SessaoServidor::VersaoDados> versao_;
};
