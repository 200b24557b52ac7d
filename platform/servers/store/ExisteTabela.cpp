#include "servers/store/ExisteTabela.h"

#include <string_view>

#include "servers/store/Consulta.h"

bool ExisteTabela(const SqliteDb& db, const char* nome)
{
  if (sqlite3_table_column_metadata(db.Handle(), "main", nome, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr) == SQLITE_OK)
    return true;
  // The query reads the schema again when another connection changed it.
  Consulta consulta(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND CAST(name AS BLOB) = ?",
                    std::string_view(nome));
  return consulta.Proxima();
}
