/*
 * Finds the lines of one settlement across the company's advances by comparing bytes inside the
 * stored record image, and keeps a second set of numbered lines per advance in
 * estorno_adiantamento. The first append makes that table, and a store without it reads as having
 * no such lines, so neither reader nor writer needs a set-up call first.
 */
#include <cstring>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

namespace {

// The bytes a settlement line keeps of its settlement: number at 20, then
// month/year at 24.
std::string BytesDaBaixa(WORD mesAno, LONG numeroBaixa)
{
  tagREG_ADIANTAMENTO_TESPS linha{};
  linha.numero = numeroBaixa;
  linha.mesAno = mesAno;
  const auto* bytes = reinterpret_cast<const char*>(&linha);
  // Six bytes, LONG 4 plus WORD 2, compared below with substr(imagem, 21, 6): SQL counts from 1,
  // so offset 20 is position 21. A change in the record's layout must change both.
  return std::string(bytes + offsetof(tagREG_ADIANTAMENTO_TESPS, numero), sizeof(LONG) + sizeof(WORD));
}

}  // namespace

bool ArmazemTesouraria::CriaTabelaEstornos(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS estorno_adiantamento (empresa BLOB NOT NULL, mesano INTEGER NOT NULL, "
                    "numero INTEGER NOT NULL, ordem INTEGER NOT NULL, imagem BLOB NOT NULL, "
                    "PRIMARY KEY (empresa, mesano, numero, ordem))") == SQLITE_OK;
}

std::vector<std::pair<REG_PONTEIRO_PS, tagREG_ADIANTAMENTO_TESPS>> ArmazemTesouraria::LeLinhasDaBaixa(
    WORD mesAno, LONG numeroBaixa) const
{
  std::vector<std::pair<REG_PONTEIRO_PS, tagREG_ADIANTAMENTO_TESPS>> linhas;
  Consulta consulta(db_,
                    "SELECT mesano, numero, imagem FROM baixa_adiantamento WHERE empresa = ? AND substr(imagem, 21, 6) = ?"
                    " ORDER BY mesano, numero, ordem",
                    empresa_, BytesDaBaixa(mesAno, numeroBaixa));
  while (consulta.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(consulta);
    // The key is the one the row is kept under, not the settlement's, which is inside the record.
    linhas.emplace_back(REG_PONTEIRO_PS{chave.first, chave.second},
                        RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(consulta.Blob(2)));
  }
  return linhas;
}

std::vector<tagREG_ADIANTAMENTO_TESPS> ArmazemTesouraria::LeEstornosAdiantamento(REG_PONTEIRO_PS adiantamento) const
{
  // SQLite refuses to prepare a query on a table it lacks, so the look-up comes first.
  if (!ExisteTabela(db_, "estorno_adiantamento"))
    return {};
  Consulta consulta(db_,
                    "SELECT imagem FROM estorno_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ?"
                    " ORDER BY ordem",
                    empresa_, adiantamento.mesAno, adiantamento.numero);
  return LeRegistros<tagREG_ADIANTAMENTO_TESPS>(consulta);
}

bool ArmazemTesouraria::AcrescentaEstornoAdiantamento(REG_PONTEIRO_PS adiantamento,
                                                      const tagREG_ADIANTAMENTO_TESPS& linha) const
{
  if (!CriaTabelaEstornos(db_))
    return false;
  // The count of lines already kept becomes the new ordem: 0 for the first, 2 after 0 and 1. This
  // needs an ordem without gaps: with only 0 and 2 left, the count 2 would clash with the primary
  // key.
  Consulta consulta(db_,
                    "INSERT INTO estorno_adiantamento (empresa, mesano, numero, ordem, imagem) VALUES (?, ?, ?, "
                    "(SELECT COUNT(*) FROM estorno_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ?), ?)",
                    empresa_, adiantamento.mesAno, adiantamento.numero, empresa_, adiantamento.mesAno,
                    adiantamento.numero, ImagemDe(linha).imagem);
  return consulta.Executa();
}
