// Advance entries with their lines for calls that walk entries in key
// order (the cash flow asks each entry's open advance balance): blocks of
// entries with their lines, a walk of each table in key order (LidosEmOrdem).
//
//   AdiantamentosEmOrdem emOrdem;   // one per server object
//   std::optional<AdiantamentoComLinhas> lido = emOrdem.Le(sessao_, chave);
#pragma once

#include <optional>

#include "servers/SessaoServidor.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/LidosEmOrdem.h"

class AdiantamentosEmOrdem {
 public:
  // Entries read by one block query.
  static constexpr int BLOCO = 256;

  // The entry of the key with its lines as the store holds it now, exactly
  // what ArmazemTesouraria::LeAdiantamentoComLinhas gives; nullopt when the
  // key names no entry. Throws FalhaArmazem.
  std::optional<AdiantamentoComLinhas> Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

 private:
  LidosEmOrdem<ChaveMesAno, AdiantamentoComLinhas> lidos_{BLOCO};
};
