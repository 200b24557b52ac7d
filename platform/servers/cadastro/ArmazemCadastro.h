// The company's branches and its customers and suppliers in the store, by
// code and name (CP1252 bytes): what the demo generator writes for the
// register and branch servers to read.
//
//   ArmazemCadastro cadastro(armazem.Db(), "DEMO");
//   cadastro.GravaFilial(1, "Matriz");
//   cadastro.GravaPessoa(1001, TipoPessoa::Cliente, "Comercial Andrade Ltda.");
#pragma once

#include <string>
#include <string_view>

#include "win32/SqliteDb.h"
#include "win32/WinTypes.h"

enum class TipoPessoa : char { Cliente = 'C', Fornecedor = 'F' };

class ArmazemCadastro {
 public:
  ArmazemCadastro(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // Each answers false when the store refused it.
  bool GravaFilial(WORD codigo, std::string_view nome) const;
  bool GravaPessoa(LONG codigo, TipoPessoa tipo, std::string_view nome) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
