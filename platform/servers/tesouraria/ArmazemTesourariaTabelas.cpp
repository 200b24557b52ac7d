/*
 * Remembers which optional tables exist until the connection, its file or its schema cookie
 * changes.
 */
#include "servers/tesouraria/ArmazemTesourariaTabelas.h"

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"

namespace {

std::int64_t CookieDoEsquema(const SqliteDb& db)
{
  Consulta cookie(db, "PRAGMA schema_version");
  if (!cookie.Proxima())
    throw FalhaArmazem(SQLITE_ERROR);
  return cookie.Inteiro(0);
}

}  // namespace

TabelasAdiantamento::Presentes TabelasAdiantamento::Le(const SqliteDb& db)
{
  // Taken before the look-ups: a table created in between leaves the older cookie kept, and the
  // next call checks again.
  const std::int64_t esquema = CookieDoEsquema(db);
  const char* const arquivo = sqlite3_db_filename(db.Handle(), "main");
  // All three must match, since a new connection may reuse a closed one's address.
  if (conexao_ == db.Handle() && esquema_ == esquema && arquivo_ == (arquivo != nullptr ? arquivo : ""))
    return presentes_;
  presentes_ = Presentes{ExisteTabela(db, "uso_adiantamento"), ExisteTabela(db, "estorno_adiantamento")};
  conexao_ = db.Handle();
  esquema_ = esquema;
  arquivo_ = arquivo != nullptr ? arquivo : "";
  return presentes_;
}
