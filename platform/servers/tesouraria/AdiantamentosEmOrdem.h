// Advance entries with their lines for calls that walk entries in key
// order (the cash flow asks each entry's open advance balance): a call on a
// key beyond the previous one reads a block of entries from that key
// onwards, with their lines, in one query; the following keys inside the
// block are answered from it while the store's data stays the same
// (SessaoServidor::Versao). A call out of order reads its one key.
//
//   AdiantamentosEmOrdem emOrdem;   // one per server object
//   std::optional<AdiantamentoComLinhas> lido = emOrdem.Le(sessao_, chave);
#pragma once

#include <map>
#include <optional>

#include "servers/SessaoServidor.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

class AdiantamentosEmOrdem {
 public:
  // Entries read by one block query.
  static constexpr int BLOCO = 256;

  // The entry of the key with its lines as the store holds it now, exactly
  // what ArmazemTesouraria::LeAdiantamentoComLinhas gives; nullopt when the
  // key names no entry. Throws FalhaArmazem.
  std::optional<AdiantamentoComLinhas> Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

 private:
  bool NoBloco(ChaveMesAno chave) const;

  std::optional<SessaoServidor::VersaoDados> versao_;  // of the block
  std::map<ChaveMesAno, AdiantamentoComLinhas> bloco_;
  std::optional<ChaveMesAno> inicio_;  // first key the block covers
  std::optional<ChaveMesAno> fim_;     // last one; nullopt: to the end of the entries
  std::optional<ChaveMesAno> anterior_;  // key of the previous call
};
