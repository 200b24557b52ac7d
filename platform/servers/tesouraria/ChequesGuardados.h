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
#include <span>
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
  // The keys (doCliente_) of the kept cheques of `cliente`, in the store's
  // order.
  std::span<const std::uint64_t> DoCliente(LONG cliente);
  // The places of the kept cheques of the listed situations (each once),
  // in the store's order.
  std::vector<std::uint32_t> DasSituacoes(const REG_FILTRO_CHEQUES& filtro);

  // Marked before the session's read that reads the cheques began.
  std::unique_ptr<MarcaDoArmazem> marca_;
  std::optional<SessaoServidor::VersaoDados> versao_;
  ChequesLidos cheques_;  // in the store's order
  // Made from the kept cheques when first asked for:
  // each one's customer (high half) and place (low half), sorted, so each
  // customer's places are side by side in the store's order;
  std::optional<std::vector<std::uint64_t>> doCliente_;
  // each situation's places side by side in the store's order, situation
  // s's from inicio[s] to inicio[s + 1].
  struct PorSituacao {
    std::vector<std::uint32_t> lugares;
    std::array<std::uint32_t, 257> inicio{};
  };
  std::optional<PorSituacao> daSituacao_;
  static PorSituacao LugaresPorSituacao(const ChequesLidos& cheques);
  // A customer's question was answered from the store: the next one reads
  // the whole table.
  bool perguntouCliente_ = false;
};
