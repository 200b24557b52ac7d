/*
 * Keeps each company's progressive table as one stored record image per bracket, numbered by its
 * place in the list. Reading follows those numbers, so the brackets come back in the order they
 * were written; writing clears the company's rows and inserts the new list.
 */
#include "servers/recpag/ArmazemRecPag.h"

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"

bool ArmazemRecPag::CriaTabelaProgressiva(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS tabela_progressiva (empresa BLOB NOT NULL, ordem INTEGER NOT NULL, "
                    "imagem BLOB NOT NULL, PRIMARY KEY (empresa, ordem))") == SQLITE_OK;
}

std::vector<tagREG_TABELA_PROGRESSIVAPS> ArmazemRecPag::LeTabelaProgressiva() const
{
  std::vector<tagREG_TABELA_PROGRESSIVAPS> faixas;
  // A store that never had the table written gives an empty list, like a company with no brackets.
  if (!ExisteTabela(db_, "tabela_progressiva"))
    return faixas;
  Consulta consulta(db_, "SELECT imagem FROM tabela_progressiva WHERE empresa = ? ORDER BY ordem", empresa_);
  while (consulta.Proxima())
    faixas.push_back(RegistroSemTextos<tagREG_TABELA_PROGRESSIVAPS>(consulta.Blob(0)));
  return faixas;
}

// The whole table is replaced; the caller's transaction makes it all or nothing.
bool ArmazemRecPag::GravaTabelaProgressiva(std::span<const tagREG_TABELA_PROGRESSIVAPS> faixas) const
{
  if (!CriaTabelaProgressiva(db_))
    return false;
  // Must precede the inserts: the numbering restarts at 0 and would collide with the old rows'
  // primary key. An empty list just leaves the company without brackets.
  if (!Consulta(db_, "DELETE FROM tabela_progressiva WHERE empresa = ?", empresa_).Executa())
    return false;
  LONG ordem = 0;
  for (const tagREG_TABELA_PROGRESSIVAPS& faixa : faixas) {
    if (!Consulta(db_, "INSERT INTO tabela_progressiva (empresa, ordem, imagem) VALUES (?, ?, ?)", empresa_, ordem++,
                  ImagemDe(faixa).imagem)
             .Executa())
      return false;
  }
  return true;
}
