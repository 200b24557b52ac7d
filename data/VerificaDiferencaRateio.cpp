/*
 * Checks a split by multiplying one share by a count and comparing the currency result with the
 * sum, without tolerance.
 */
#include "data/VerificaDiferencaRateio.h"

namespace {

bool SomaIgualAoProduto(CY soma, CY valor, int fator)
{
  double valorDouble = 0;
  VarR8FromCy(valor, &valorDouble);
  CY produto{};
  if (FAILED(VarCyFromR8(valorDouble * fator, &produto)))
    return false;
  return produto.int64 == soma.int64;
}

}  // namespace

int VerificaDiferencaRateio(CY soma, CY valor, WORD n, BOOL aceitaMenosUm)
{
  if (SomaIgualAoProduto(soma, valor, n))
    return 1;
  // n is widened to int, so n 0 gives factor -1.
  if (aceitaMenosUm && SomaIgualAoProduto(soma, valor, n - 1))
    return 1;
  return 0;
}
