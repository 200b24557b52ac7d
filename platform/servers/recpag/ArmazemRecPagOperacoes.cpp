// The tables of substitutions, compensations and credits, and the sides of
// substitutions and compensations: each side is a list of 6-byte keys (a
// title's, or a settlement's month/year and settlement number).
#include "servers/recpag/ArmazemRecPag.h"

#include "servers/recpag/TabelasOperacoes.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"

// Creates the three tables and the index in one batch, which can be run again on a store that has
// them. The order comes last in operacao_item's primary key, so one side's rows lie together in
// the sequence LeOperacao returns.
bool ArmazemRecPag::CriaTabelasOperacoes(const SqliteDb& db)
{
  return db.Execute(R"(
CREATE TABLE IF NOT EXISTS operacao_item (
  empresa BLOB NOT NULL, tipo INTEGER NOT NULL, numero INTEGER NOT NULL, lado INTEGER NOT NULL,
  ordem INTEGER NOT NULL, mesano INTEGER NOT NULL, chave INTEGER NOT NULL,
  PRIMARY KEY (empresa, tipo, numero, lado, ordem));
CREATE TABLE IF NOT EXISTS credito (
  empresa BLOB NOT NULL, chave INTEGER NOT NULL, pessoa INTEGER NOT NULL, data INTEGER NOT NULL,
  valor INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, chave));
CREATE INDEX IF NOT EXISTS credito_pessoa ON credito (empresa, pessoa, data);
CREATE TABLE IF NOT EXISTS uso_credito (
  empresa BLOB NOT NULL, chave INTEGER NOT NULL, ordem INTEGER NOT NULL, valor INTEGER NOT NULL,
  imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, chave, ordem));
)") == SQLITE_OK;
}

// One table stands for the three, as CriaTabelasOperacoes creates them in a single batch.
bool TemTabelasOperacoes(const SqliteDb& db)
{
  return ExisteTabela(db, "operacao_item");
}

std::vector<REG_PONTEIRO_PS> ArmazemRecPag::LeOperacao(TipoOperacao tipo, LONG numero, LadoOperacao lado) const
{
  std::vector<REG_PONTEIRO_PS> chaves;
  // SQLite fails to prepare a query on a missing table, so a store without it reads as an empty
  // side, the same answer as a side with no keys.
  if (!TemTabelasOperacoes(db_))
    return chaves;
  Consulta consulta(db_,
                    "SELECT mesano, chave FROM operacao_item WHERE empresa = ? AND tipo = ? AND numero = ? AND lado = ?"
                    " ORDER BY ordem",
                    empresa_, static_cast<BYTE>(tipo), numero, static_cast<BYTE>(lado));
  while (consulta.Proxima())
    chaves.push_back(REG_PONTEIRO_PS{static_cast<WORD>(consulta.Inteiro(0)), static_cast<LONG>(consulta.Inteiro(1))});
  return chaves;
}

// Puts a key at the end of one side. The table must exist already. The same key may be added
// twice, since uniqueness rests on the order and not on the key.
bool ArmazemRecPag::AcrescentaOperacao(TipoOperacao tipo, LONG numero, LadoOperacao lado, REG_PONTEIRO_PS chave) const
{
  // The next order is worked out inside the insert: a side holding orders 0, 1 and 2 gets 3. An
  // aggregate without GROUP BY yields a row even when nothing matches, and COALESCE turns its null
  // into 0 for the first key.
  return Consulta(db_,
                  "INSERT INTO operacao_item (empresa, tipo, numero, lado, ordem, mesano, chave)"
                  " SELECT ?1, ?2, ?3, ?4, COALESCE(MAX(ordem) + 1, 0), ?5, ?6 FROM operacao_item"
                  " WHERE empresa = ?1 AND tipo = ?2 AND numero = ?3 AND lado = ?4",
                  empresa_, static_cast<BYTE>(tipo), numero, static_cast<BYTE>(lado), chave.mesAno, chave.numero)
      .Executa();
}
