/*
 * Compares the deduction amounts of two records and picks the title date that a withholding event
 * uses.
 */
#include "ui/classification/CamposRetencao.h"

#include <initializer_list>

#include "framework/CurrencyOperadores.h"

bool DeducoesDiferem(const QVCFRT& a, const QVCFRT& b)
{
  for (const std::size_t campo : {CFRT_SALARIO_OUTRAS_EMPRESAS, CFRT_PENSAO, CFRT_OUTRAS_DEDUCOES})
    if (GetCampoCY(a, campo) != GetCampoCY(b, campo)) return true;
  return false;
}

WORD DataDoEvento(const tagREG_RECPAGPS& titulo, BYTE evento)
{
  // Any code other than 2 and 4, including 0, takes the issue date.
  switch (evento) {
    case 2: return titulo.dataEntSai;
    case 4: return titulo.vencimento;
    default: return titulo.emissao;
  }
}
