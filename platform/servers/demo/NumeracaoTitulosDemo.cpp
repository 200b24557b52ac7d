/*
 * Hands out title numbers counted separately for each month of issue; the limit is tested before
 * the increment, so MAIOR_NUMERO_TITULO itself can still be given.
 */
#include "servers/demo/NumeracaoTitulosDemo.h"

#include <stdexcept>

#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/NumeroTitulo.h"

LONG NumeracaoTitulosDemo::Proximo(WORD emissao)
{
  LONG& ultimo = ultimoDoMes_.at(MesAnoDaData(emissao));
  if (ultimo >= MAIOR_NUMERO_TITULO)
    throw std::runtime_error("demo: a month of issue has no title number left");
  return ++ultimo;
}
