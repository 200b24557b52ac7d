#include "servers/tesouraria/ArmazemTesouraria.h"

#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"

bool ArmazemTesouraria::CriaTabelasAdiantamentos(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS parametros_tesouraria (empresa BLOB NOT NULL PRIMARY KEY, "
                    "imagem BLOB NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS uso_adiantamento (empresa BLOB NOT NULL, mesano INTEGER NOT NULL, "
                    "numero INTEGER NOT NULL, ordem INTEGER NOT NULL, imagem BLOB NOT NULL, "
                    "PRIMARY KEY (empresa, mesano, numero, ordem))") == SQLITE_OK;
}

std::optional<REG_PARAMETROS_TESOURARIA> ArmazemTesouraria::LeParametros() const
{
  if (!ExisteTabela(db_, "parametros_tesouraria"))
    return std::nullopt;
  Consulta consulta(db_, "SELECT imagem FROM parametros_tesouraria WHERE empresa = ?", empresa_);
  if (!consulta.Proxima())
    return std::nullopt;
  return RegistroSemTextos<REG_PARAMETROS_TESOURARIA>(consulta.Blob(0));
}

bool ArmazemTesouraria::GravaParametros(const REG_PARAMETROS_TESOURARIA& parametros) const
{
  Consulta consulta(db_, "INSERT OR REPLACE INTO parametros_tesouraria (empresa, imagem) VALUES (?, ?)", empresa_,
                    ImagemDe(parametros).imagem);
  return consulta.Executa();
}

std::vector<tagREG_ADIANTAMENTO_TESPS> ArmazemTesouraria::LeUsosAdiantamento(REG_PONTEIRO_PS adiantamento) const
{
  std::vector<tagREG_ADIANTAMENTO_TESPS> usos;
  if (!ExisteTabela(db_, "uso_adiantamento"))
    return usos;
  Consulta consulta(db_,
                    "SELECT imagem FROM uso_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ? ORDER BY ordem",
                    empresa_, adiantamento.mesAno, adiantamento.numero);
  while (consulta.Proxima())
    usos.push_back(RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(consulta.Blob(0)));
  return usos;
}

bool ArmazemTesouraria::AcrescentaUsoAdiantamento(REG_PONTEIRO_PS adiantamento,
                                                  const tagREG_ADIANTAMENTO_TESPS& uso) const
{
  Consulta consulta(db_,
                    "INSERT INTO uso_adiantamento (empresa, mesano, numero, ordem, imagem) VALUES (?, ?, ?, "
                    "(SELECT COUNT(*) FROM uso_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ?), ?)",
                    empresa_, adiantamento.mesAno, adiantamento.numero, empresa_, adiantamento.mesAno,
                    adiantamento.numero, ImagemDe(uso).imagem);
  return consulta.Executa();
}

std::optional<CY> ArmazemTesouraria::SaldoAdiantamento(REG_PONTEIRO_PS adiantamento) const
{
  const std::optional<tagREG_TESOURARIAPS> lancamento = LeLancamento(adiantamento);
  if (!lancamento)
    return std::nullopt;
  CY saldo = lancamento->valor;
  for (const tagREG_ADIANTAMENTO_TESPS& linha : LeBaixasAdiantamento(adiantamento))
    saldo.int64 -= linha.valor.int64;
  for (const tagREG_ADIANTAMENTO_TESPS& uso : LeUsosAdiantamento(adiantamento))
    saldo.int64 -= uso.valor.int64;
  for (const tagREG_ADIANTAMENTO_TESPS& estorno : LeEstornosAdiantamento(adiantamento))
    saldo.int64 -= estorno.valor.int64;
  return saldo;
}
