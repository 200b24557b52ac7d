// Whether the store holds a table: tables that a fixture makes when it first
// writes them are absent from stores made before, and their readers answer
// "none" there. The connection's loaded schema answers, brought up to date
// first when it does not know the name, so a table another connection made
// since is seen.
//
//   if (!ExisteTabela(db, "mestre_recpag")) return std::nullopt;
#pragma once

#include <cstddef>

#include "win32/SqliteDb.h"

bool ExisteTabela(const SqliteDb& db, const char* nome);

template <std::size_t N>
bool ExisteTabela(const SqliteDb& db, const char (&nome)[N])
{
  return ExisteTabela(db, static_cast<const char*>(nome));
}
