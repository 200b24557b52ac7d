// Typed building of the bank accounts in a store (a test's small one, the
// demo company): each account is given by its bank record and the branches
// it serves. All writes of one fixture form one transaction, committed by
// Conclui or at the end of the scope; a refused write throws, and a scope
// left by an exception commits nothing.
//
//   {
//     FixtureContasBancarias fixture(caminho, "EMPRESA");
//     const WORD filiais[] = {1, 2};
//     fixture.Conta(12, NovaContaBancaria("001-2", "Banco Movimento", 150000000), filiais);
//   }   // committed: the servers see it now
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "servers/Armazem.h"
#include "servers/ArmazemContasBancarias.h"

// A bank record with its code text, name and balance (CY units) set; every
// other field zero.
_REG_BANCO_ps NovaContaBancaria(std::string_view codigo, std::string_view nome, LONGLONG saldo);

class FixtureContasBancarias {
 public:
  FixtureContasBancarias(const std::string& caminho, std::string empresa);
  ~FixtureContasBancarias();
  FixtureContasBancarias(const FixtureContasBancarias&) = delete;
  FixtureContasBancarias& operator=(const FixtureContasBancarias&) = delete;

  void Conta(WORD numero, const _REG_BANCO_ps& registro, std::span<const WORD> filiais = {});

  // Commits; false when the store refused it.
  bool Conclui();

 private:
  Armazem armazem_;
  ArmazemContasBancarias contas_;
  SqliteTransaction transacao_;
  const int excecoesAoCriar_;
};
