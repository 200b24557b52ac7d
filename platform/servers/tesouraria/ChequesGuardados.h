// The cheques received from others that a treasury server object answers.
// A first question about one customer reads only that customer's rows;
// any other question reads the company's cheques once and keeps them while
// its data stays the same (SessaoServidor::Versao: a write through this
// object or any other drops them), with each customer's and each
// situation's cheques at hand (a list of the open ones looks at those), so
// a report that asks for the cheques of each customer it lists reads the
// table once, and one that asks about a single customer reads no more.
// Either read takes the table in ranges on several connections when the
// store could be marked before the session's read began (MarcaDoArmazem),
// on the session's alone otherwise.
//
//   ChequesGuardados cheques;   // one per server object
//   std::vector<tagREG_CHEQUE_3PS> lista = cheques.Busca(sessao_, filtro);   // texts are the caller's
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/store/MarcaDoArmazem.h"
#include "servers/tesouraria/ChequesLidos.h"

class ChequesGuardados {
 public:
  // The cheques that answer the filter (FiltroCheques.h), in the store's
  // order, each with new texts. Throws FalhaArmazem when a read fails.
  std::vector<tagREG_CHEQUE_3PS> Busca(const SessaoServidor& sessao, const REG_FILTRO_CHEQUES& filtro);

 private:
  // Whether the question is answered from the kept cheques (read now when
  // they are missing or stale).
  bool RespondeGuardados(const SessaoServidor& sessao, LONG cliente);
  void Confere(const SessaoServidor& sessao);
  // The company's cheques (`cliente`'s alone with it), on several
  // connections while the store stays as marca_ found it.
  ChequesLidos Le(const SessaoServidor& sessao, std::optional<LONG> cliente);
  // Puts the kept cheques of each customer side by side (doCliente_,
  // emOrdem_).
  void AgrupaPorCliente();
  // The places in cheques_ of the kept cheques of `cliente`, in the
  // store's order: [first, second).
  std::pair<std::size_t, std::size_t> DoCliente(LONG cliente);
  // The place in cheques_ of the kept cheque of rank `ordem` in the
  // store's order.
  std::size_t Lugar(std::size_t ordem) const { return doCliente_ ? emOrdem_[ordem] : ordem; }
  // The ranks in the store's order of the kept cheques of the listed
  // situations (each once), in that order.
  std::vector<std::uint32_t> DasSituacoes(const REG_FILTRO_CHEQUES& filtro);

  // Marked before the session's read that reads the cheques began.
  std::unique_ptr<MarcaDoArmazem> marca_;
  std::optional<SessaoServidor::VersaoDados> versao_;
  // In the store's order until a customer is asked about; from then on
  // each customer's side by side (so a customer's are read in one run of
  // memory), in the order of doCliente_.
  ChequesLidos cheques_;
  // Made when first needed: each kept cheque's customer (high half) and
  // rank in the store's order (low half), sorted;
  std::optional<std::vector<std::uint64_t>> doCliente_;
  std::vector<std::uint32_t> emOrdem_;  // with it, the place of each rank
  // each situation's ranks side by side in the store's order, situation
  // s's from inicio[s] to inicio[s + 1].
  struct PorSituacao {
    std::vector<std::uint32_t> ordens;
    std::array<std::uint32_t, 257> inicio{};
  };
  std::optional<PorSituacao> daSituacao_;
  PorSituacao OrdensPorSituacao() const;
  // A customer's question was answered from the store: the next one reads
  // the whole table.
  bool perguntouCliente_ = false;
};
