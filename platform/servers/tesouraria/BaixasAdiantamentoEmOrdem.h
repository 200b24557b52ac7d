// The settlement lines of advance entries for calls that walk entries in
// key order (the cash flow and the advances report ask each advance's):
// blocks of lines read in one walk of their table in key order
// (LidosEmOrdem).
//
//   BaixasAdiantamentoEmOrdem baixas;   // one per server object
//   if (baixas.JaLidas(sessao_, chave)) ... baixas.Le(sessao_, chave) answers without reading
#pragma once

#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/LidosEmOrdem.h"

class BaixasAdiantamentoEmOrdem {
 public:
  using Linhas = std::vector<tagREG_ADIANTAMENTO_TESPS>;
  // Lines read by one block.
  static constexpr int BLOCO = 2048;

  // The settlement lines kept under the key as the store holds them now, in
  // their order: exactly what ArmazemTesouraria::LeBaixasAdiantamento gives.
  // Throws FalhaArmazem.
  Linhas Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);
  // Whether the key is inside the block already read (Le answers it without reading).
  bool JaLidas(const SessaoServidor& sessao, REG_PONTEIRO_PS chave);

 private:
  LidosEmOrdem<ChaveMesAno, Linhas> lidas_{BLOCO};
};
