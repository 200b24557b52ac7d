/*
 * Looks one entry up by company, month/year and number, and answers its complement alone or
 * together with its record.
 */
#include "servers/tesouraria/ArmazemTesouraria.h"

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

std::optional<std::string> ArmazemTesouraria::LeComplemento(REG_PONTEIRO_PS chave) const
{
  Consulta consulta(db_, "SELECT complemento FROM lancamento WHERE empresa = ? AND mesano = ? AND numero = ?", empresa_,
                    chave.mesAno, chave.numero);
  // No row means no such entry, which is kept apart from an entry whose complement is empty.
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Blob(0);
}

std::optional<std::pair<tagREG_TESOURARIAPS, std::string>> ArmazemTesouraria::LeLancamentoComComplemento(
    REG_PONTEIRO_PS chave) const
{
  // One query for both columns, so record and complement come from the same state of the row.
  Consulta consulta(db_,
                    "SELECT imagem, complemento FROM lancamento WHERE empresa = ? AND mesano = ? AND numero = ?",
                    empresa_, chave.mesAno, chave.numero);
  if (!consulta.Proxima())
    return std::nullopt;
  return std::pair(RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(0)), consulta.Blob(1));
}
