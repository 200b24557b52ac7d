/*
 * Stores and reads numbered texts, one per company and code. Reading checks for the table first,
 * while writing relies on CriaTabela having been run on the store.
 */
#include "servers/mestres/ArmazemMensagens.h"

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"

bool ArmazemMensagens::CriaTabela(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS mensagem (empresa BLOB NOT NULL, codigo INTEGER NOT NULL, "
                    "texto BLOB NOT NULL, PRIMARY KEY (empresa, codigo))") == SQLITE_OK;
}

std::optional<std::string> ArmazemMensagens::LeMensagem(WORD codigo) const
{
  if (!ExisteTabela(db_, "mensagem"))
    return std::nullopt;
  Consulta consulta(db_, "SELECT texto FROM mensagem WHERE empresa = ? AND codigo = ?", empresa_, codigo);
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Blob(0);
}

// The primary key is company plus code, so writing code 7 twice leaves one row holding the second
// text.
bool ArmazemMensagens::GravaMensagem(WORD codigo, std::string_view texto) const
{
  Consulta consulta(db_, "INSERT OR REPLACE INTO mensagem (empresa, codigo, texto) VALUES (?, ?, ?)", empresa_,
                    codigo, texto);
  return consulta.Executa();
}
