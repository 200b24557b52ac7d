/*
 * Converts and scales CY amounts, whose int64 counts ten-thousandths, so one hundredth is 100
 * units. Unit factors are kept as integer fractions and applied one after the other.
 */
#include "framework/UnidadesValor.h"

#include "framework/CurrencyOperadores.h"

namespace {

constexpr LONGLONG kUnidadesPorCentavo = 100;

bool EmCentavos(char tipo) { return tipo == 'S' || tipo == 's'; }

struct FatorUnidade {
  LONG numerador;
  LONG denominador;
};

FatorUnidade FatorDaUnidade(WORD unidade)
{
  switch (unidade) {
  case 2:
    return {1, 100};
  case 3:
    return {1, 100000};
  case 4:
    return {1, 1000000};
  case 5:
    return {1, 1000};
  case 6:
    return {221, 100};
  default:
    return {1, 1};
  }
}

CY Inteiro(LONG valor)
{
  CY cy{};
  VarCyFromI4(valor, &cy);
  return cy;
}

CY AplicaFator(const CY& valor, WORD unidade)
{
  const FatorUnidade fator = FatorDaUnidade(unidade);
  // Multiplying first keeps small amounts: 0.0040 under code 6 becomes 0.8840, then 0.0088, while
  // dividing first would round it to 0.
  return valor * Inteiro(fator.numerador) / Inteiro(fator.denominador);
}

}  // namespace

CY TruncaCentavos(CY valor)
{
  // Integer division drops the remainder: 12399 becomes 12300 and -12399 becomes -12300.
  valor.int64 = valor.int64 / kUnidadesPorCentavo * kUnidadesPorCentavo;
  return valor;
}

BOOL InteiroParaCurrency(char tipo, LONG inteiro, CY* destino)
{
  const bool centavos = EmCentavos(tipo);
  if (destino)
    destino->int64 = centavos ? static_cast<LONGLONG>(inteiro) * kUnidadesPorCentavo : inteiro;
  return centavos ? TRUE : FALSE;
}

BOOL CurrencyParaInteiro(char tipo, CY valor, LONG* destino)
{
  const bool centavos = EmCentavos(tipo);
  const double produto = DoubleDeCy(valor) * (centavos ? 100.0 : 10000.0);
  if (destino) {
    LONG inteiro = 0;
    *destino = SUCCEEDED(VarI4FromR8(produto, &inteiro)) ? inteiro : 0;
  }
  // Tells just the unit used; a product out of range also ends here, with 0 written.
  return centavos ? TRUE : FALSE;
}

CY AplicaFatoresUnidade(CY valor, WORD unidade1, WORD unidade2)
{
  return AplicaFator(AplicaFator(valor, unidade1), unidade2);
}
