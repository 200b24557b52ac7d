// The account links in the store, per company: the items of each kind with
// their records, and the accounts linked to each item (in the order they
// were linked, each with the link's value). What the account-link server
// reads and what the fixture writes.
//
//   ArmazemVinculos::CriaTabelas(armazem.Db());
//   ArmazemVinculos vinculos(armazem.Db(), "DEMO");
//   vinculos.GravaItem('X', registro);
//   vinculos.GravaVinculo(registro.numero, 310, 2);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "servers/interfaces/IQVContasVinculadas.h"
#include "win32/SqliteDb.h"

class ArmazemVinculos {
 public:
  ArmazemVinculos(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The tables, for the writers that build a store; false when refused.
  static bool CriaTabelas(const SqliteDb& db);

  // The item numbers of a kind, in number order.
  std::vector<LONG> LeItens(char tipo) const;
  std::optional<REG_CONTA_VINCULADA> LeItem(LONG numero) const;
  // The accounts linked to an item (number in `chave`, value in `valor`).
  std::vector<REG_ITEM_VINCULO> LeVinculos(LONG item) const;

  bool GravaItem(char tipo, const REG_CONTA_VINCULADA& registro) const;
  bool GravaVinculo(LONG item, LONG conta, WORD valor) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
