// The classification texts of entries for calls that walk entries in key
// order (the cash flow asks each selected entry's): blocks of entry keys
// with their texts, two walks in key order each (LidosEmOrdem).
//
//   ContasLancamentosEmOrdem contas;   // one per server object
//   std::optional<std::string> texto = contas.Le(sessao_, chave);
#pragma once

#include <optional>
#include <string>

#include "servers/SessaoServidor.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/LidosEmOrdem.h"

class ContasLancamentosEmOrdem {
 public:
  // Entries read by one block.
  static constexpr int BLOCO = 2048;

  // The classification text of the entry of the key as the store holds it
  // now (empty when it has none); nullopt when the key names no entry.
  // Throws FalhaArmazem.
  std::optional<std::string> Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

 private:
  LidosEmOrdem<ChaveMesAno, std::string> lidos_{BLOCO};
};
