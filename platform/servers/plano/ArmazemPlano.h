// The plans of accounts in the store: accounts by number (with their
// classification and key text as columns), the plan's parameters, and the
// account relationships (classification, key) → factor that CRelacionamento
// reads. What the plan server reads and writes and what the fixture and the
// demo generator write. Every function works on one company's rows of one
// plan (PLANO_CONTABIL or PLANO_GERENCIAL); the relationships are the
// company's.
//
//   ArmazemPlano plano(armazem.Db(), "EMPRESA", PLANO_CONTABIL);
//   plano.GravaConta(conta);
//   std::optional<_RegContaPS> lida = plano.LeConta(conta.numero);
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "servers/interfaces/RegistrosPlano.h"
#include "servers/store/TextoCampo.h"
#include "win32/SqliteDb.h"

struct Relacionamento {
  std::string classificacao;
  WORD chave = 0;
  int fator = 0;
};

class ArmazemPlano {
 public:
  ArmazemPlano(const SqliteDb& db, std::string empresa, char plano = PLANO_CONTABIL)
      : db_(db), empresa_(std::move(empresa)), plano_(plano) {}

  // Reading. An absent account is nullopt.
  std::optional<_RegContaPS> LeConta(LONG numero) const;
  // The accounts from `numero` on, at most `limite`, in number order.
  std::vector<std::pair<LONG, _RegContaPS>> LeContasDesde(LONG numero, std::size_t limite) const;
  std::optional<_RegContaPS> LeContaPorClassificacao(std::string_view classificacao) const;
  // The account whose key text is the text, else the one whose
  // classification is.
  std::optional<_RegContaPS> LeContaPorTexto(std::string_view texto) const;
  // The account of a person of the register.
  std::optional<_RegContaPS> LeContaDoCadastro(LONG codigoCadastro) const;
  // Every account in number order.
  std::vector<_RegContaPS> LeContas() const;
  // Above the highest number in use (1 for an empty plan).
  LONG ProximoNumero() const;
  // Zero parameters when none were written.
  REG_PARAMETROS_PLANO LeParametros() const;
  std::vector<Relacionamento> LeRelacionamentos() const;
  // The account's alternative name; empty when it has none.
  std::string LeNomeAlternativo(LONG numero) const;

  // Writing; each answers false when the store refused it.
  // Replaces the account of the record's number.
  bool GravaConta(const _RegContaPS& conta) const;
  bool GravaParametros(const REG_PARAMETROS_PLANO& parametros) const;
  bool GravaRelacionamento(std::string_view classificacao, WORD chave, int fator) const;
  bool GravaNomeAlternativo(LONG numero, std::string_view nome) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
  const char plano_;
};
