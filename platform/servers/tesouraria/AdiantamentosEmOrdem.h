// Advance entries with their lines for calls that walk entries in key
// order (the cash flow asks each entry's open advance balance): blocks of
// entries with their lines, one query each (BlocosEmOrdem).
//
//   AdiantamentosEmOrdem emOrdem;   // one per server object
//   std::optional<AdiantamentoComLinhas> lido = emOrdem.Le(sessao_, chave);
#pragma once

#include <optional>

#include "servers/SessaoServidor.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tesouraria/BlocosEmOrdem.h"

class AdiantamentosEmOrdem {
 public:
  // Entries read by one block query.
  static constexpr int BLOCO = 256;

  // The entry of the key with its lines as the store holds it now, exactly
  // what ArmazemTesouraria::LeAdiantamentoComLinhas gives; nullopt when the
  // key names no entry. Throws FalhaArmazem.
  std::optional<AdiantamentoComLinhas> Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

 private:
  BlocosEmOrdem<AdiantamentoComLinhas> lidos_;
};
