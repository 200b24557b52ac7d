// The open balances of advance entries asked entry after entry in key order
// (the cash flow asks each advance entry's, then the settlements its
// settlement lines name): blocks of entries with their lines
// (ArmazemTesouraria::LeAdiantamentosDesde, through LidosEmOrdem), and with
// each block the settlements its settlement lines name, read in one query in
// key order, which then answer BuscaBaixa on those keys while the block is
// current. A key the block's lines do not name is left to the caller.
//
//   SaldosAdiantamentoEmOrdem saldos;   // one per server object
//   std::optional<CY> saldo = saldos.Saldo(sessao_, chave);
//   if (const std::optional<HRESULT> lida = saldos.Baixa(sessao_, mesAno, numeroBaixa, baixa)) return *lida;
#pragma once

#include <cstddef>
#include <optional>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/recpag/BaixasDosUsosCredito.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/LidosEmOrdem.h"

class SaldosAdiantamentoEmOrdem {
 public:
  // Entries read by one block query.
  static constexpr std::size_t BLOCO = 2048;

  // What is left of the entry (AdiantamentoComLinhas::Saldo) as the store
  // holds it now; nullopt when the key names no entry. Throws FalhaArmazem.
  std::optional<CY> Saldo(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

  // BuscaBaixa's answer for a key that a settlement line of the block in
  // hand names, as the store holds it now: S_OK with the output filled,
  // S_FALSE when the store has no such settlement; none for another key, a
  // block no longer current or a null output. Throws FalhaArmazem.
  std::optional<HRESULT> Baixa(const SessaoServidor& sessao, WORD mesAno, LONG numeroBaixa, tagREG_BAIXAPS* baixa);

 private:
  LidosEmOrdem<ChaveMesAno, CY> saldos_{BLOCO};
  BaixasDosUsosCredito baixas_;                  // those the block's lines name
  std::optional<ChaveMesAno> inicioDasBaixas_;  // first key of the block they came with
};
