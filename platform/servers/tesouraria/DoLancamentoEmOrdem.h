// What a treasury server object answers per entry for calls that walk
// entries in key order (the advances report asks each advance's values and
// uses), read ahead a block of entries at a time (LidosEmOrdem). The values
// are read ahead only for a walk that asks neighbouring entries: each key
// read alone also tells the entry that follows it, and a walk none of whose
// calls asked the entry right after the one before (a person's advances,
// scattered among the company's) has each key read alone.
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

// The value lines and descriptions of the entry of the key; nullopt when
// the entry does not exist. Throws FalhaArmazem.
std::optional<ValoresGuardados> ValoresDoLancamento(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

class DoLancamentoEmOrdem {
 public:
  // Exactly what ValoresDoLancamento gives. Throws FalhaArmazem.
  std::optional<ValoresGuardados> Valores(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);
  // Exactly what ArmazemTesouraria::LeUsosAdiantamento gives. Throws FalhaArmazem.
  std::vector<tagREG_ADIANTAMENTO_TESPS> Usos(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

 private:
  // One key's values, noting the entry that follows it.
  std::optional<ValoresGuardados> ValoresAvulsos(const SessaoServidor& sessao, ChaveMesAno chave);

  LidosEmOrdem<ChaveMesAno, ValoresGuardados> valores_;
  std::optional<ChaveMesAno> anterior_;  // asked last
  std::optional<ChaveMesAno> seguinte_;  // the entry after the last one read (alone or at a block's end)
  bool vizinhas_ = false;                // this walk asked the entry right after the one before
  LidosEmOrdem<ChaveMesAno, std::vector<tagREG_ADIANTAMENTO_TESPS>> usos_;
};
