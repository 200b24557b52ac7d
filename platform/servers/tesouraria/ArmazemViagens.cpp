/*
 * Keeps travel advances as record images next to the few columns the queries search and order by.
 * An advance is one row per key; its entries and refuellings are numbered rows under the same key,
 * read back in that numbering. Entries are only linked here, and their images come from
 * lancamento. The write methods open no transaction, so a caller that needs several writes to
 * stand or fall together must bracket them.
 */
#include "servers/tesouraria/ArmazemViagens.h"

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"

bool ArmazemViagens::CriaTabelas(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS adiantamento_viagem ("
                    "  empresa BLOB NOT NULL, chave INTEGER NOT NULL, data INTEGER NOT NULL, imagem BLOB NOT NULL,"
                    "  PRIMARY KEY (empresa, chave));"
                    "CREATE INDEX IF NOT EXISTS adiantamento_viagem_data ON adiantamento_viagem (empresa, data);"
                    "CREATE TABLE IF NOT EXISTS lancamento_viagem ("
                    "  empresa BLOB NOT NULL, chave INTEGER NOT NULL, ordem INTEGER NOT NULL,"
                    "  mesano INTEGER NOT NULL, numero INTEGER NOT NULL,"
                    "  PRIMARY KEY (empresa, chave, ordem));"
                    "CREATE TABLE IF NOT EXISTS abastecimento (empresa BLOB NOT NULL, chave INTEGER NOT NULL,"
                    "  ordem INTEGER NOT NULL, imagem BLOB NOT NULL, PRIMARY KEY (empresa, chave, ordem))") ==
         SQLITE_OK;
}

bool ArmazemViagens::TemTabelas(const SqliteDb& db)
{
  // One table stands for the three, which CriaTabelas makes in one call.
  return ExisteTabela(db, "adiantamento_viagem");
}

std::vector<REG_ADIANTAMENTO_VIAGEM> ArmazemViagens::SelecionaAdiantamentos(
    const REG_FILTRO_ADIANTAMENTOS& filtro) const
{
  // Numbered parameters let one binding serve both tests of a bound: with dataInicial 0, ?2 = 0
  // holds for each row and no lower date limit applies.
  Consulta consulta(db_,
                    "SELECT imagem FROM adiantamento_viagem WHERE empresa = ?1"
                    " AND (?2 = 0 OR data >= ?2) AND (?3 = 0 OR data <= ?3)"
                    " AND (?4 = 0 OR chave >= ?4) AND (?5 = 0 OR chave <= ?5) ORDER BY data, chave",
                    empresa_, filtro.dataInicial, filtro.dataFinal, filtro.numeroInicial, filtro.numeroFinal);
  return LeRegistros<REG_ADIANTAMENTO_VIAGEM>(consulta);
}

std::vector<tagREG_TESOURARIAPS> ArmazemViagens::LeLancamentos(LONG chave) const
{
  // An inner join: a link whose entry is not in lancamento yields no row, so fewer entries than
  // links may come back.
  Consulta consulta(db_,
                    "SELECT l.imagem FROM lancamento_viagem v JOIN lancamento l"
                    " ON l.empresa = v.empresa AND l.mesano = v.mesano AND l.numero = v.numero"
                    " WHERE v.empresa = ? AND v.chave = ? ORDER BY v.ordem",
                    empresa_, chave);
  return LeRegistros<tagREG_TESOURARIAPS>(consulta);
}

std::vector<REG_ABASTECIMENTO> ArmazemViagens::LeAbastecimentos(LONG chave) const
{
  Consulta consulta(db_, "SELECT imagem FROM abastecimento WHERE empresa = ? AND chave = ? ORDER BY ordem", empresa_,
                    chave);
  return LeRegistros<REG_ABASTECIMENTO>(consulta);
}

bool ArmazemViagens::GravaAdiantamento(const REG_ADIANTAMENTO_VIAGEM& adiantamento) const
{
  // The date is stored beside the image for the filter and the index to use. An existing key is
  // replaced, while its rows in the other two tables stay.
  return Consulta(db_, "INSERT OR REPLACE INTO adiantamento_viagem (empresa, chave, data, imagem) VALUES (?, ?, ?, ?)",
                  empresa_, adiantamento.chave, adiantamento.data, ImagemDe(adiantamento).imagem)
      .Executa();
}

bool ArmazemViagens::AcrescentaLancamento(LONG chave, REG_PONTEIRO_PS lancamento) const
{
  // MAX over no rows is NULL, so COALESCE starts at 0; after 0, 1 and 4 the next is 5. Without
  // GROUP BY the aggregate gives one row even for a key with no links, so the first insert happens
  // too.
  return Consulta(db_,
                  "INSERT INTO lancamento_viagem (empresa, chave, ordem, mesano, numero)"
                  " SELECT ?1, ?2, COALESCE(MAX(ordem) + 1, 0), ?3, ?4 FROM lancamento_viagem"
                  " WHERE empresa = ?1 AND chave = ?2",
                  empresa_, chave, lancamento.mesAno, lancamento.numero)
      .Executa();
}

bool ArmazemViagens::AcrescentaAbastecimento(LONG chave, const REG_ABASTECIMENTO& abastecimento) const
{
  // Numbered as the linked entries are, but over this table's own rows.
  return Consulta(db_,
                  "INSERT INTO abastecimento (empresa, chave, ordem, imagem)"
                  " SELECT ?1, ?2, COALESCE(MAX(ordem) + 1, 0), ?3 FROM abastecimento WHERE empresa = ?1 AND chave = ?2",
                  empresa_, chave, ImagemDe(abastecimento).imagem)
      .Executa();
}
