// The uses of credits a receivables/payables server object answers
// BuscaBaixasCredito from: the first call on a credit reads, in one query
// in key order, the uses of every credit of its customer; the following
// calls on those credits answer from what was read while the store's data
// stays the same (SessaoServidor::Versao, checked cheaply through
// LeituraRetida), so any write, through this
// object or any other connection, makes the next call read again. A key of
// no credit is left to the caller.
//
//   UsosCreditoLidosAdiante usos;   // one per server object
//   if (const std::vector<REG_USO_CREDITO>* lidos = usos.Le(sessao_, credito)) ... else read the store
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/LeituraRetida.h"

class UsosCreditoLidosAdiante {
 public:
  // The uses of the credit in the order filed, as the store holds them
  // now; nullptr when the key names no credit. Throws FalhaArmazem.
  const std::vector<REG_USO_CREDITO>* Le(const SessaoServidor& sessao, LONG credito);

 private:
  std::optional<SessaoServidor::VersaoDados> versao_;  // of what was read
  std::map<LONG, std::vector<REG_USO_CREDITO>> usos_;  // by credit
  LeituraRetida retida_;
  int conferidas_ = 0;  // full checks that found what was read current
};
