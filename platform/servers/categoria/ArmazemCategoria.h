// The register codes in the store (table `categoria`): one 80-byte record
// per list and code. List LISTA_CATEGORIAS holds the customer/supplier
// categories in one code space: codes 1, 2 and 3 are the three category
// levels themselves (their names are the captions of the levels), every
// other code a category that a register entry carries in one of its three
// category fields. What the register-codes server reads and the fixture and
// the demo generator write.
//
//   ArmazemCategoria categorias(armazem.Db(), "DEMO");
//   categorias.GravaCategoria(LISTA_CATEGORIAS, NovaCategoria(11, "Varejo"));
//   std::optional<REG_CATEGORIA> lida = categorias.LeCategoria(LISTA_CATEGORIAS, 11);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "servers/interfaces/RegistrosCategoria.h"
#include "win32/SqliteDb.h"

// The list of the customer/supplier categories (the first argument of
// BuscaCodigo).
inline constexpr LONG LISTA_CATEGORIAS = 1;
// The codes whose records name the three category levels.
inline constexpr WORD NIVEL_CATEGORIA_1 = 1;
inline constexpr WORD NIVEL_CATEGORIA_3 = 3;

// A record with its code and name (cut to its field) set; every other byte
// zero.
REG_CATEGORIA NovaCategoria(WORD codigo, std::string_view nome);

class ArmazemCategoria {
 public:
  ArmazemCategoria(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // An absent code is nullopt.
  std::optional<REG_CATEGORIA> LeCategoria(LONG lista, LONG codigo) const;
  // Replaces the record of the list and the record's code; false when the
  // store refused it.
  bool GravaCategoria(LONG lista, const REG_CATEGORIA& categoria) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
