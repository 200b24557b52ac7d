// What a treasury server object answers per entry for calls that walk
// entries in key order (the advances report asks each advance's values and
// uses), read ahead a block of entries at a time (LidosEmOrdem).
//
//   DoLancamentoEmOrdem doLancamento;   // one per server object
//   std::optional<ValoresGuardados> valores = doLancamento.Valores(sessao_, chave);
#pragma once

#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/LidosEmOrdem.h"

// The value lines and descriptions of the entry of the key, in one read
// with the test that the entry exists; nullopt when it does not. Throws
// FalhaArmazem.
std::optional<ValoresGuardados> ValoresDoLancamento(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

class DoLancamentoEmOrdem {
 public:
  // Exactly what ValoresDoLancamento gives. Throws FalhaArmazem.
  std::optional<ValoresGuardados> Valores(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);
  // Exactly what ArmazemTesouraria::LeUsosAdiantamento gives. Throws FalhaArmazem.
  std::vector<tagREG_ADIANTAMENTO_TESPS> Usos(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

 private:
  LidosEmOrdem<ChaveMesAno, ValoresGuardados> valores_;
  LidosEmOrdem<ChaveMesAno, std::vector<tagREG_ADIANTAMENTO_TESPS>> usos_;
};
