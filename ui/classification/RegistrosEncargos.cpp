/*
 * Derives two flags from a title's fields: whether its valorBaixado is positive and whether it is
 * unlocked.
 */
#include "ui/classification/RegistrosEncargos.h"

bool TituloTemValor(const tagREG_RECPAGPS& titulo) { return titulo.valorBaixado.int64 > 0; }

bool TituloDesbloqueado(const tagREG_RECPAGPS& titulo, WORD processo)
{
  // The occurrence mark locks only in processes 2 and 4; the substitution mark locks in any.
  const bool travado = titulo.substituido == 'S' || (titulo.indicadorOcorrencia == 'S' && (processo == 2 || processo == 4));
  return !travado;
}
