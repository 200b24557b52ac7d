// Typed building of the customer/supplier categories in a store (a test's
// small one, the demo company). Codes 1 to 3 name the category levels (see
// ArmazemCategoria.h). All writes of one fixture form one transaction,
// committed by Conclui or at the end of the scope; a refused write throws,
// and a scope left by an exception commits nothing.
//
//   {
//     FixtureCategoria fixture(caminho, "EMPRESA");
//     fixture.Categoria(1, "Região");        // the caption of level 1
//     fixture.Categoria(11, "Capital");
//   }   // committed: the servers see it now
#pragma once

#include <string>
#include <string_view>

#include "servers/Armazem.h"
#include "servers/ArmazemCategoria.h"

class FixtureCategoria {
 public:
  FixtureCategoria(const std::string& caminho, std::string empresa);
  ~FixtureCategoria();
  FixtureCategoria(const FixtureCategoria&) = delete;
  FixtureCategoria& operator=(const FixtureCategoria&) = delete;

  void Categoria(WORD codigo, std::string_view nome);

  // Commits; false when the store refused it.
  bool Conclui();

 private:
  Armazem armazem_;
  ArmazemCategoria categorias_;
  SqliteTransaction transacao_;
  const int excecoesAoCriar_;
};
