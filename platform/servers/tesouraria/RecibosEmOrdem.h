// The receipts a treasury server object answers BuscaRecibo from, read
// ahead in number order: a report asks the receipt of each settlement of
// its titles, and those numbers rise with the titles (LidosEmOrdem).
//
//   RecibosEmOrdem recibos;   // one per server object
//   std::optional<ReciboGuardado> recibo = recibos.Le(sessao_, numero);
//   std::optional<tagREG_RECIBOPS> registro = recibos.LeSemTextos(sessao_, numero);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/store/LidosEmOrdem.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

class RecibosEmOrdem {
 public:
  // Exactly what ArmazemTesouraria::LeRecibo gives (new BSTRs the caller
  // owns); nullopt when there is no such receipt. Throws FalhaArmazem.
  std::optional<ReciboGuardado> Le(const SessaoServidor& sessao, LONG numero);
  // The receipt's record alone, its text slots 0 (no text is made, no item
  // read); nullopt when there is no such receipt. Throws FalhaArmazem.
  std::optional<tagREG_RECIBOPS> LeSemTextos(const SessaoServidor& sessao, LONG numero);

 private:
  // A receipt as stored: its texts are made anew for each answer. Shared,
  // so an answer from a block copies no bytes.
  struct Guardado {
    std::string imagem;
    std::string textos;
    std::vector<REG_ITEM_RECIBO> itens;
  };
  using ReciboLido = std::shared_ptr<Guardado>;
  using Lidos = LidosEmOrdem<LONG, ReciboLido>;
  static Lidos::Bloco LeBloco(const SessaoServidor& sessao, LONG desde, std::size_t limite);
  using LidosSemTextos = LidosEmOrdem<LONG, tagREG_RECIBOPS>;
  static LidosSemTextos::Bloco LeBlocoSemTextos(const SessaoServidor& sessao, LONG desde, std::size_t limite);

  Lidos lidos_;
  LidosSemTextos semTextos_;
};
