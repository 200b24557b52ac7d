// Whether the store holds a table: tables that a fixture makes when it first
// writes them are absent from stores made before, and their readers answer
// "none" there.
//
//   if (!ExisteTabela(db, "mestre_recpag")) return std::nullopt;
#pragma once

#include <cstddef>
#include <string_view>

#include "servers/store/Consulta.h"

template <std::size_t N>
bool ExisteTabela(const SqliteDb& db, const char (&nome)[N])
{
  Consulta consulta(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND CAST(name AS BLOB) = ?",
                    std::string_view(nome, N - 1));
  return consulta.Proxima();
}
