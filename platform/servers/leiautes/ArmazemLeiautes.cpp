/*
 * Keeps an ordered list of layout names per module and kind in one table, which the first write
 * creates and reads tolerate as absent.
 */
#include "servers/leiautes/ArmazemLeiautes.h"

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"

std::vector<std::string> ArmazemLeiautes::LeNomes(const std::string& tipo) const
{
  std::vector<std::string> nomes;
  if (!ExisteTabela(db_, "leiaute_documento"))
    return nomes;
  Consulta consulta(db_, "SELECT nome FROM leiaute_documento WHERE modulo = ? AND tipo = ? ORDER BY ordem", modulo_,
                    tipo);
  while (consulta.Proxima())
    nomes.push_back(consulta.Blob(0));
  return nomes;
}

bool ArmazemLeiautes::Grava(const std::string& tipo, const std::string& nome) const
{
  if (db_.Execute("CREATE TABLE IF NOT EXISTS leiaute_documento (modulo BLOB NOT NULL, tipo BLOB NOT NULL, "
                  "ordem INTEGER NOT NULL, nome BLOB NOT NULL, PRIMARY KEY (modulo, tipo, nome))") != SQLITE_OK)
    return false;
  // The aggregate yields one row even when nothing matches, so a first name gets 0 + 1 = 1; after
  // orders 1 and 2 the next gets 3. A repeated name hits the primary key and is ignored.
  return Consulta(db_,
                  "INSERT OR IGNORE INTO leiaute_documento (modulo, tipo, ordem, nome) "
                  "SELECT ?1, ?2, COALESCE(MAX(ordem), 0) + 1, ?3 FROM leiaute_documento WHERE modulo = ?1 AND tipo = ?2",
                  modulo_, tipo, nome)
      .Executa();
}
