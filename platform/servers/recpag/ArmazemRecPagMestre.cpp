/*
 * Stores three kinds of record as whole images: the company's single master record, the signatures
 * of titles and entries, and collection data by key. Master and collection records are replaced
 * when written again, while signatures are only appended and read back in order. LeMestre checks
 * for its table itself; the signature and collection reads do not, so TemAssinaturas or
 * TemDadosCobranca has to be asked first. The writers expect their tables to have been made
 * already.
 */
#include "servers/recpag/ArmazemRecPag.h"

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"

bool ArmazemRecPag::CriaTabelasMestre(const SqliteDb& db)
{
  // One call runs both statements, so a failure in either answers false.
  return db.Execute("CREATE TABLE IF NOT EXISTS mestre_recpag (empresa BLOB NOT NULL PRIMARY KEY, imagem BLOB NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS assinatura (empresa BLOB NOT NULL, mesano INTEGER NOT NULL, "
                    "numero INTEGER NOT NULL, tipo INTEGER NOT NULL, ordem INTEGER NOT NULL, imagem BLOB NOT NULL, "
                    "PRIMARY KEY (empresa, mesano, numero, tipo, ordem))") == SQLITE_OK;
}

std::optional<REG_MESTRE_RECPAGPS> ArmazemRecPag::LeMestre() const
{
  if (!ExisteTabela(db_, "mestre_recpag"))
    return std::nullopt;
  Consulta consulta(db_, "SELECT imagem FROM mestre_recpag WHERE empresa = ?", empresa_);
  if (!consulta.Proxima())
    return std::nullopt;
  return RegistroSemTextos<REG_MESTRE_RECPAGPS>(consulta.Blob(0));
}

bool ArmazemRecPag::GravaMestre(const REG_MESTRE_RECPAGPS& mestre) const
{
  // The company alone is the primary key, so a second write replaces the record instead of adding
  // another.
  Consulta consulta(db_, "INSERT OR REPLACE INTO mestre_recpag (empresa, imagem) VALUES (?, ?)", empresa_,
                    ImagemDe(mestre).imagem);
  return consulta.Executa();
}

bool ArmazemRecPag::TemAssinaturas() const { return ExisteTabela(db_, "assinatura"); }

std::vector<tagREG_ASSINATURAPS> ArmazemRecPag::LeAssinaturas(WORD mesAno, LONG numero, LONG tipo) const
{
  std::vector<tagREG_ASSINATURAPS> assinaturas;
  // The kind is part of the filter because a title and an entry may share the same month/year and
  // number.
  Consulta consulta(db_,
                    "SELECT imagem FROM assinatura WHERE empresa = ? AND mesano = ? AND numero = ? AND tipo = ?"
                    " ORDER BY ordem",
                    empresa_, mesAno, numero, tipo);
  while (consulta.Proxima())
    assinaturas.push_back(RegistroSemTextos<tagREG_ASSINATURAPS>(consulta.Blob(0)));
  return assinaturas;
}

bool ArmazemRecPag::AcrescentaAssinatura(WORD mesAno, LONG numero, LONG tipo,
                                         const tagREG_ASSINATURAPS& assinatura) const
{
  // The next order is the count of signatures already there: with orders 0 and 1 filed, the new
  // one gets 2. This holds while the orders have no gaps; with only 0 and 2 left, the count would
  // give 2 again and the primary key would refuse the row. The owner's key is bound twice, once
  // for the row and once for the count.
  Consulta consulta(db_,
                    "INSERT INTO assinatura (empresa, mesano, numero, tipo, ordem, imagem) VALUES (?, ?, ?, ?, "
                    "(SELECT COUNT(*) FROM assinatura WHERE empresa = ? AND mesano = ? AND numero = ? AND tipo = ?), ?)",
                    empresa_, mesAno, numero, tipo, empresa_, mesAno, numero, tipo, ImagemDe(assinatura).imagem);
  return consulta.Executa();
}

bool ArmazemRecPag::CriaTabelaDadosCobranca(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS dados_cobranca (empresa BLOB NOT NULL, chave INTEGER NOT NULL, "
                    "imagem BLOB NOT NULL, PRIMARY KEY (empresa, chave))") == SQLITE_OK;
}

bool ArmazemRecPag::TemDadosCobranca() const { return ExisteTabela(db_, "dados_cobranca"); }

std::optional<REG_DADOS_COBRANCA> ArmazemRecPag::LeDadosCobranca(LONG chave) const
{
  // Nullopt here means that the key has no row.
  Consulta consulta(db_, "SELECT imagem FROM dados_cobranca WHERE empresa = ? AND chave = ?", empresa_, chave);
  if (!consulta.Proxima())
    return std::nullopt;
  return RegistroSemTextos<REG_DADOS_COBRANCA>(consulta.Blob(0));
}

bool ArmazemRecPag::GravaDadosCobranca(LONG chave, const REG_DADOS_COBRANCA& dados) const
{
  // Replaces the whole image of the key; nothing of an earlier record is merged in.
  return Consulta(db_, "INSERT OR REPLACE INTO dados_cobranca (empresa, chave, imagem) VALUES (?, ?, ?)", empresa_,
                  chave, ImagemDe(dados).imagem)
      .Executa();
}
