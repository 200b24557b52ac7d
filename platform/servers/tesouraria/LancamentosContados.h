// The entries a count read, kept for the read of its records that follows
// (the callers count, take the keys, then ask the records of those keys):
// answered from what the count read while the store's data stays as it was
// then (SessaoServidor::Versao), so a write in between makes the records be
// read again. Only a count of a person's entries is kept; a count of the
// whole company keeps nothing.
//
//   contados_.Guarda(versao, lidos);            // in the count, version taken before the read
//   const bool atuais = contados_.Atuais(sessao_);  // once per read of records
//   if (atuais) if (const tagREG_TESOURARIAPS* lido = contados_.Le(chave)) ...
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/store/ChaveMesAno.h"

class LancamentosContados {
 public:
  // At most this many entries are kept.
  static constexpr std::size_t MAXIMO = 4096;

  void Guarda(SessaoServidor::VersaoDados versao, const std::vector<tagREG_TESOURARIAPS>& lidos);
  void Esquece();
  // Whether what was kept is what the store holds now. Throws FalhaArmazem.
  bool Atuais(const SessaoServidor& sessao) const;
  // The kept entry of the key; nullptr when the count did not read it.
  const tagREG_TESOURARIAPS* Le(REG_PONTEIRO_PS chave) const;

 private:
  std::optional<SessaoServidor::VersaoDados> versao_;
  std::map<ChaveMesAno, tagREG_TESOURARIAPS> lidos_;
};
