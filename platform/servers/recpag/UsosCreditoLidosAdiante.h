// The credits and their uses a receivables/payables server object answers
// BuscaCreditos and BuscaBaixasCredito from: the count of a customer's
// credits (BuscaQuantidadeCreditos), or the first call on a credit of
// another customer, reads in one query in key order every credit of the
// customer with its uses; the first call on a credit's uses reads in one
// more the settlements those uses name with their titles, which then answer
// BuscaBaixa and BuscaTitulo on those keys. The following calls answer
// from what was read while the store's data stays the same
// (SessaoServidor::Versao, checked cheaply through LeituraRetida), so any
// write, through this object or any other connection, makes the next call
// read again. A key of no credit, and a settlement or title not read with
// the uses, is left to the caller.
//
//   UsosCreditoLidosAdiante usos;   // one per server object
//   for (LONG chave : usos.SelecionaCreditos(sessao_, pessoa, inicial, final)) ...
//   if (usos.Atual(sessao_)) if (const auto* credito = usos.Credito(chave)) ... else read the store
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
  // A credit read with its customer's: the record, what is left of it (its
  // value less its uses' values) and its uses in the order filed.
  struct CreditoGuardado {
    REG_CREDITO_PS registro{};
    WORD data = 0;
    LONGLONG saldo = 0;
    std::vector<REG_USO_CREDITO> usos;
  };

  // The keys of the customer's credits dated in the period (a bound of 0
  // is open), by date and key, as the store holds them now; every credit
  // of the customer is kept with its uses. Throws FalhaArmazem.
  std::vector<LONG> SelecionaCreditos(const SessaoServidor& sessao, LONG pessoa, WORD dataInicial, WORD dataFinal);

  // True when what was read is what the store holds now; else drops it.
  bool Atual(const SessaoServidor& sessao);
  // The credit of the key as read, or nullptr; only after Atual.
  const CreditoGuardado* Credito(LONG chave) const;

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
  // Keeps every credit of the customer with its uses, read now; `agora`:
  // the store's version taken before the read.
  void LeDoCliente(const SessaoServidor& sessao, LONG pessoa, const SessaoServidor::VersaoDados& agora);
  // Reads the settlements that the kept uses name.
  void LeBaixas(const SessaoServidor& sessao);
  void Esvazia();

  std::optional<SessaoServidor::VersaoDados> versao_;  // of what was read
  std::map<LONG, CreditoGuardado> creditos_;           // by key
  BaixasDosUsosCredito baixas_;                        // those the uses name
  bool baixasLidas_ = false;
  LeituraRetida retida_;
  int conferidas_ = 0;  // full checks that found what was read current
};
