/*
 * Keeps a company's automatic-entry rules as record images, one ordered list for each kind.
 * Writing checks the rules, makes the table when needed, then deletes the kind's list and inserts
 * the new one; reading returns the images in that order. A store without the table reads as having
 * no rules.
 */
#include <algorithm>
#include <bit>

#include "servers/interfaces/RegistrosRetencoes.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// Decodes the rule through RegraRetencao and tests its three amounts; zero is accepted, and one
// negative amount refuses the rule.
bool RegraAceita(const tagREG_LANCAMENTO_AUTOMATICOPS& registro)
{
  const REG_REGRA_RETENCAO regra = RegraRetencao(registro);
  return regra.valorMinimo.int64 >= 0 && regra.deducaoDependente.int64 >= 0 && regra.tetoINSS.int64 >= 0;
}

}  // namespace

bool ArmazemRecPag::CriaLancamentosAutomaticos(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS lancamentos_automaticos (empresa BLOB NOT NULL, tipo INTEGER NOT NULL, "
                    "ordem INTEGER NOT NULL, imagem BLOB NOT NULL, PRIMARY KEY (empresa, tipo, ordem))") == SQLITE_OK;
}

std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> ArmazemRecPag::LeLancamentosAutomaticos(LONG tipo) const
{
  std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> regras;
  if (!ExisteTabela(db_, "lancamentos_automaticos"))
    return regras;
  Consulta consulta(db_, "SELECT imagem FROM lancamentos_automaticos WHERE empresa = ? AND tipo = ? ORDER BY ordem",
                    empresa_, tipo);
  while (consulta.Proxima())
    regras.push_back(RegistroSemTextos<tagREG_LANCAMENTO_AUTOMATICOPS>(consulta.Blob(0)));
  return regras;
}

// The rules of the kind are replaced; the caller's transaction makes it all or nothing.
bool ArmazemRecPag::GravaLancamentosAutomaticos(LONG tipo, std::span<const tagREG_LANCAMENTO_AUTOMATICOPS> regras) const
{
  // The whole list is checked before the DELETE, so a refused rule leaves the stored list as it
  // was. An empty list passes and clears the kind.
  if (!std::all_of(regras.begin(), regras.end(), RegraAceita) || !CriaLancamentosAutomaticos(db_))
    return false;
  if (!Consulta(db_, "DELETE FROM lancamentos_automaticos WHERE empresa = ? AND tipo = ?", empresa_, tipo).Executa())
    return false;
  // Numbering can restart at 0 because the kind's earlier rows are gone by now.
  LONG ordem = 0;
  for (const tagREG_LANCAMENTO_AUTOMATICOPS& regra : regras) {
    if (!Consulta(db_, "INSERT INTO lancamentos_automaticos (empresa, tipo, ordem, imagem) VALUES (?, ?, ?, ?)",
                  empresa_, tipo, ordem++, ImagemDe(regra).imagem)
             .Executa())
      return false;
  }
  return true;
}
