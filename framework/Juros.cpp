/*
 * Amounts go from CY to double, are worked on there and return to CY after the optional rounding.
 * Rates become fractions (times 0.01) and durations become numbers of periods before they enter a
 * formula. CalculaTaxaJuros inverts the formulas of CalculaJurosDiario, so the two must change
 * together.
 */
#include "framework/Juros.h"

#include <cctype>
#include <cmath>

#include "framework/Arredondamento.h"

namespace {

constexpr int kSemArredondamento = -1;

double DiasDoPeriodo(char periodo)
{
  // The cast matters because toupper is undefined for negative char values.
  switch (std::toupper(static_cast<unsigned char>(periodo))) {
  case 'D':
    return 1;
  case 'M':
    return 30;
  default:
    return 360;
  }
}

double ParaDouble(CY valor)
{
  double real = 0;
  VarR8FromCy(valor, &real);
  return real;
}

bool Positivo(CY valor) { return valor.int64 > 0; }

// x^y in extended precision, as 2^(y log2 x).
double Potencia(double base, double expoente)
{
  // Needs a base above zero; the callers pass one plus a positive rate or its equivalent, thus
  // more than 1.
  return static_cast<double>(std::exp2(static_cast<long double>(expoente) * std::log2(static_cast<long double>(base))));
}

double ArredondaSePedido(double valor, int casas)
{
  return casas == kSemArredondamento ? valor : Arredonda(valor, casas);
}

CY Resultado(double valor, int casas)
{
  // Starts at zero because the conversion's result code is not examined.
  CY resultado{};
  VarCyFromR8(ArredondaSePedido(valor, casas), &resultado);
  return resultado;
}

}  // namespace

CY CalculaJuros(CY valor, char tipo, CY taxa, WORD dias, char periodo, int casas)
{
  if (!Positivo(valor) || !Positivo(taxa))
    return CY{};
  const double principal = ParaDouble(valor);
  const double i = ParaDouble(taxa) * 0.01;
  // Periods may be fractional: 45 days with 'M' give 1.5.
  const double n = dias / DiasDoPeriodo(periodo);
  switch (tipo) {
  case 'S':
    return Resultado(n * i * principal, casas);
  case 'P': {
    // The instalment is rounded before it is multiplied, so the interest matches the instalments
    // as charged: 1000 at 1 % over 2 periods gives 507.51 each, hence 1015.02 - 1000 = 15.02.
    const double parcela = ArredondaSePedido(principal * i / (1 - Potencia(1 + i, -n)), casas);
    return Resultado(parcela * n - principal, casas);
  }
  default:
    return Resultado((Potencia(1 + i, n) - 1) * principal, casas);
  }
}

CY CalculaJurosDiario(CY valor, char tipo, CY taxa, char periodo, int casas)
{
  if (!Positivo(valor) || !Positivo(taxa))
    return CY{};
  const double principal = ParaDouble(valor);
  const double i = ParaDouble(taxa) * 0.01;
  const double periodoEmDias = DiasDoPeriodo(periodo);
  const double juros =
      tipo == 'S' ? principal * i * (1 / periodoEmDias) : (Potencia(1 + i, 1 / periodoEmDias) - 1) * principal;
  CY resultado{};
  VarCyFromR4(static_cast<float>(ArredondaSePedido(juros, casas)), &resultado);
  return resultado;
}

CY CalculaTaxaJuros(CY valor, char tipo, CY jurosDiario, char periodo, int casas)
{
  if (!Positivo(valor) || !Positivo(jurosDiario))
    return CY{};
  const double principal = ParaDouble(valor);
  const double juros = ParaDouble(jurosDiario);
  const double periodoEmDias = DiasDoPeriodo(periodo);
  // Simple case: 0.50 a day on 1000 with 'M' is 0.5 * 30 / 1000 * 100 = 1.5 %.
  const double taxa = tipo == 'S' ? juros * periodoEmDias / principal * 100
                                  : (Potencia((principal + juros) / principal, periodoEmDias) - 1) * 100;
  return Resultado(taxa, casas);
}

CY CalculaValorPercentual(CY base, CY percentual, int casas)
{
  return Resultado(ParaDouble(base) * ParaDouble(percentual) * 0.01, casas);
}

CY CalculaPercentual(CY total, CY valor, int casas)
{
  if (total.int64 == 0)
    return CY{};
  return Resultado(ParaDouble(valor) / ParaDouble(total) * 100, casas);
}
