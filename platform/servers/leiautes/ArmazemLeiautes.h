// The document layouts in the store: the names of the layouts of the layout
// program, per module code and kind of document, in the order they were
// recorded. What the document-layouts server reads and what the fixture and
// the demo generator write.
//
//   ArmazemLeiautes leiautes(armazem.Db(), "ZR");
//   leiautes.Grava("ET", "Etiquetas 3x8");
//   std::vector<std::string> nomes = leiautes.LeNomes("ET");
#pragma once

#include <string>
#include <vector>

#include "win32/SqliteDb.h"

class ArmazemLeiautes {
 public:
  ArmazemLeiautes(const SqliteDb& db, std::string modulo) : db_(db), modulo_(std::move(modulo)) {}

  // The names of the kind; none when the store has no layouts at all.
  std::vector<std::string> LeNomes(const std::string& tipo) const;
  // Adds the name at the end of the kind's list (a name already there stays
  // where it is); false when the store refused it.
  bool Grava(const std::string& tipo, const std::string& nome) const;

 private:
  const SqliteDb& db_;
  const std::string modulo_;
};
