// The daily quotes of the economic indices in the store, by index name (as
// the indices server knows it, lower case) and date; not per company. What
// the indices server reads and what the fixture and the demo generator write.
//
//   ArmazemIndices::CriaTabela(armazem.Db());
//   ArmazemIndices indices(armazem.Db());
//   indices.GravaCotacao("dolar", data, cotacao);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "com/OleAuto.h"
#include "win32/SqliteDb.h"

class ArmazemIndices {
 public:
  explicit ArmazemIndices(const SqliteDb& db) : db_(db) {}

  // The table, for the writers that build a store; false when refused.
  static bool CriaTabela(const SqliteDb& db);

  // First and last date of an index's quotes; nullopt for an unknown name.
  struct Periodo {
    WORD primeira;
    WORD ultima;
  };
  std::optional<Periodo> LePeriodo(std::string_view nome) const;
  // One quote per day from `primeira` to `ultima`; 0 for a day without one.
  std::vector<CY> LeCotacoes(std::string_view nome, WORD primeira, WORD ultima) const;

  // Adds or replaces the quote of a day; false when the store refused it.
  bool GravaCotacao(std::string_view nome, WORD data, CY cotacao) const;

 private:
  const SqliteDb& db_;
};
