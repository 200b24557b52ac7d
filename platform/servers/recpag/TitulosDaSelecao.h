// The titles a filtered count read to test them, kept for the records call
// that follows it (a report asks them right after) while the store stays as
// at the count; a count of more than MAXIMO keeps none. The records call
// lets them go, so they never outlive the reading of one selection.
//
//   TitulosDaSelecao titulos;   // one per server object
//   titulos.Substitui(sessao_, chaves, aceitos);        // in the count
//   if (titulos.Atual(sessao_)) ... titulos.Le(chave) ... ; titulos.Esvazia();
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"

class TitulosDaSelecao {
 public:
  // Titles kept at most (64 MB of records).
  static constexpr std::size_t MAXIMO = 64 * 1024 * 1024 / sizeof(tagREG_RECPAGPS);

  // The titles of a count, each beside its key in key order; none are kept
  // when they are more than MAXIMO or not in that order.
  void Substitui(const SessaoServidor& sessao, const std::vector<REG_PONTEIRO_PS>& chaves,
                 std::vector<tagREG_RECPAGPS> titulos);
  void Esvazia();

  // True when titles are kept and the store is as at the count.
  bool Atual(const SessaoServidor& sessao) const;
  // The kept title of that key; nullopt when none.
  std::optional<tagREG_RECPAGPS> Le(REG_PONTEIRO_PS chave) const;

 private:
  std::vector<REG_PONTEIRO_PS> chaves_;
  std::vector<tagREG_RECPAGPS> titulos_;
  std::optional<SessaoServidor::VersaoDados> versao_;
};
