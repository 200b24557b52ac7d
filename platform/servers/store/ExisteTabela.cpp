#include "servers/store/ExisteTabela.h"

#include "servers/store/Consulta.h"

namespace {

bool NoEsquemaCarregado(const SqliteDb& db, const char* nome)
{
  return sqlite3_table_column_metadata(db.Handle(), "main", nome, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
}

}  // namespace

bool ExisteTabela(const SqliteDb& db, const char* nome)
{
  if (NoEsquemaCarregado(db, nome))
    return true;
  // A read of the store checks the schema the connection loaded against the
  // store's and loads it again when another connection changed it.
  Consulta(db, "SELECT 1 FROM sqlite_master LIMIT 1").Proxima();
  return NoEsquemaCarregado(db, nome);
}
