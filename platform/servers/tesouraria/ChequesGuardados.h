// The cheques received from others that a treasury server object answers.
// A first question about one customer reads only that customer's rows;
// any other question reads the company's cheques once and keeps them while
// its data stays the same (SessaoServidor::Versao: a write through this
// object or any other drops them), with each customer's and each
// situation's cheques at hand (a list of the open ones looks at those), so
// a report that asks for the cheques of each customer it lists reads the
// table once, and one that asks about a single customer reads no more.
//
//   ChequesGuardados cheques;   // one per server object
//   std::vector<tagREG_CHEQUE_3PS> lista = cheques.Busca(sessao_, filtro);   // texts are the caller's
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosTesouraria.h"

class ChequesGuardados {
 public:
  // The cheques that answer the filter (FiltroCheques.h), in the store's
  // order, each with new texts. Throws FalhaArmazem when a read fails.
  std::vector<tagREG_CHEQUE_3PS> Busca(const SessaoServidor& sessao, const REG_FILTRO_CHEQUES& filtro);

  struct Guardado {
    tagREG_CHEQUE_3PS semTextos;  // its text slots empty
    std::string textos;
  };

 private:
  // Whether the question is answered from the kept cheques (read now when
  // they are missing or stale).
  bool RespondeGuardados(const SessaoServidor& sessao, LONG cliente);
  void Confere(const SessaoServidor& sessao);
  static std::vector<Guardado> LeDoCliente(const SessaoServidor& sessao, LONG cliente);

  std::optional<SessaoServidor::VersaoDados> versao_;
  std::vector<Guardado> cheques_;  // each customer's side by side, in the store's order
  std::vector<std::size_t> emOrdem_;  // the place in cheques_ of each cheque in the store's order
  std::unordered_map<LONG, std::pair<std::size_t, std::size_t>> doCliente_;  // its places [first, second)
  std::unordered_map<BYTE, std::vector<std::size_t>> daSituacao_;  // ranks in the store's order
  // A customer's question was answered from the store: the next one reads
  // the whole table.
  bool perguntouCliente_ = false;
};
