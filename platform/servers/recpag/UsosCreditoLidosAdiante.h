// The uses of credits a receivables/payables server object answers
// BuscaBaixasCredito from: the first call on a credit reads, in one query
// in key order, the uses of every credit of its customer, and in one more
// the settlements those uses name with their titles, which then answer
// BuscaBaixa and BuscaTitulo on those keys. The following calls answer
// from what was read while the store's data stays the same
// (SessaoServidor::Versao, checked cheaply through LeituraRetida), so any
// write, through this object or any other connection, makes the next call
// read again. A key of no credit, and a settlement or title not read with
// the uses, is left to the caller.
//
//   UsosCreditoLidosAdiante usos;   // one per server object
//   if (const std::vector<REG_USO_CREDITO>* lidos = usos.Le(sessao_, credito)) ... else read the store
//   if (const std::optional<HRESULT> lida = usos.Baixa(sessao_, mesAno, numeroBaixa, baixa)) return *lida;
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/recpag/BaixasDosUsosCredito.h"
#include "servers/store/LeituraRetida.h"

class UsosCreditoLidosAdiante {
 public:
  // The uses of the credit in the order filed, as the store holds them
  // now; nullptr when the key names no credit. Throws FalhaArmazem.
  const std::vector<REG_USO_CREDITO>* Le(const SessaoServidor& sessao, LONG credito);

  // BuscaBaixa's and BuscaTitulo's answers for a key read with the uses,
  // as the store holds it now: S_OK with the outputs filled, S_FALSE when
  // the store has no row of the key; none when the key was not read (or a
  // null output), for the caller's own read. Throws FalhaArmazem.
  std::optional<HRESULT> Baixa(const SessaoServidor& sessao, WORD mesAno, LONG numeroBaixa, tagREG_BAIXAPS* baixa);
  std::optional<HRESULT> Titulo(const SessaoServidor& sessao, LONG numero, WORD mesAno, tagREG_RECPAGPS* titulo,
                                BSTR* complemento);

 private:
  // True when what was read is what the store holds now; else drops it.
  bool Atual(const SessaoServidor& sessao);
  void Esvazia();

  std::optional<SessaoServidor::VersaoDados> versao_;  // of what was read
  std::map<LONG, std::vector<REG_USO_CREDITO>> usos_;  // by credit
  BaixasDosUsosCredito baixas_;                        // those the uses name
  LeituraRetida retida_;
  int conferidas_ = 0;  // full checks that found what was read current
};
