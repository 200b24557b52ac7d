// The advances a treasury server object answers its per-row calls from
// (an entry with its complement, its value lines, its settlement lines and
// its reversals): the first call on an advance entry reads those of every
// advance of its person and transaction, in key order, in one query of
// the entries and their lines and one of their value lines; the following
// calls on those advances answer from what was read while the store's data
// stays the same (SessaoServidor::Versao, checked cheaply through
// LeituraRetida), so any write, through this
// object or any other connection, makes the next call read again. What was
// read of each person stays until then, so calls that go from person to
// person read each one once. A person is read ahead only when a second
// advance of the same transaction is asked: the first is left to the
// caller's read of that one key, so a report that meets one advance of each
// of many persons reads those advances, not every person's whole history;
// a caller that asks for a person's advances themselves (DaPessoa: a count
// of them) has them read ahead at once. A key of an entry that is no
// advance, or of no one's, is left to the caller.
//
//   AdiantamentosLidosAdiante adiantamentos;   // one per server object
//   if (const AdiantamentoLido* lido = adiantamentos.Le(sessao_, chave)) ... lido->adiantamento.baixas
//   else ... read the store
//   for (const AdiantamentoLido* lido : adiantamentos.DaPessoa(sessao_, pessoa, 5)) ...   // key order
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/LeituraRetida.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

struct AdiantamentoLido {
  AdiantamentoComLinhas adiantamento;
  std::optional<ValoresGuardados> valores;  // nullopt: neither lines nor descriptions
};

class AdiantamentosLidosAdiante {
 public:
  // The advance entry of the key as the store holds it now; nullptr when
  // the key names no advance of a person. Throws FalhaArmazem.
  const AdiantamentoLido* Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);
  // The same from what an advance call already read, never reading: calls
  // that any entry gets (its entry, its values) ask this, so a report that
  // walks every entry does not read every person's advances ahead.
  const AdiantamentoLido* JaLido(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);
  // The person's advance entries of the transaction as the store holds them
  // now, in key order, valid until the next call. Throws FalhaArmazem.
  std::vector<const AdiantamentoLido*> DaPessoa(const SessaoServidor& sessao, LONG pessoa, LONG transacao);

  // Whether entries of the transaction are advances (4 a customer's, 5 a
  // supplier's, 22 a representative's).
  static bool DeAdiantamento(LONG transacao);

 private:
  using Carregados = std::map<std::pair<LONG, LONG>, std::vector<ChaveMesAno>>;
  // Adds the advances of the person and transaction, in one query with
  // their lines and value lines; what was kept stays as it was when the
  // read fails.
  Carregados::iterator Carrega(const SessaoServidor& sessao, LONG pessoa, LONG transacao);
  // Forgets what was read when the store's data changed since.
  void Confere(const SessaoServidor& sessao);

  std::optional<SessaoServidor::VersaoDados> versao_;  // of what was read
  Carregados carregados_;  // the keys read ahead of each person and transaction
  std::map<std::pair<LONG, LONG>, ChaveMesAno> primeiros_;  // the one key asked of a person not read ahead
  std::map<ChaveMesAno, AdiantamentoLido> lidos_;
  LeituraRetida retida_;
  int conferidas_ = 0;  // full checks that found what was read current
};
