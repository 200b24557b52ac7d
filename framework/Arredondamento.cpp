#include "framework/Arredondamento.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "mfc/COleCurrency.h"
#include "win32/Crt.h"

namespace {

LONG FatorCentavos(WORD casas) { return casas == 4 ? 10000 : 100; }

}  // namespace

double Arredonda(double valor, int casas)
{
  // Up to 4 decimals the scaled value is exact in a long double (53 bits
  // times 5^4 fits 64), so the tie is seen as the printing sees it; a whole
  // result up to 2^53 divided by the power of ten is the nearest double to
  // the printed text, as reading it back gives.
  constexpr double POTENCIAS[] = {1, 10, 100, 1000, 10000};
  constexpr long double MAIOR_INTEIRO_EXATO = 9007199254740992.0L;  // 2^53
  if (casas >= 0 && casas <= 4 && std::isfinite(valor)) {
    const long double inteiro = std::roundl(static_cast<long double>(valor) * POTENCIAS[casas]);  // ties away from zero
    if (std::fabs(inteiro) <= MAIOR_INTEIRO_EXATO)
      return static_cast<double>(inteiro) / POTENCIAS[casas];
  }
  const std::string texto = CrtFormat("%.*f", casas, valor);
  return std::strtod(texto.c_str(), nullptr);
}

double Arredonda(float valor, int casas) { return Arredonda(static_cast<double>(valor), casas); }

CY ArredondaCurrency(CY valor, int casas)
{
  double real = 0;
  VarR8FromCy(valor, &real);
  CY resultado{};
  VarCyFromR8(Arredonda(real, casas), &resultado);
  return resultado;
}

HRESULT CurrencyParaCentavos(CY valor, LONG* destino, WORD casas)
{
  if (!destino)
    return E_POINTER;
  *destino = 0;
  const COleCurrency escalado = COleCurrency(valor) * FatorCentavos(casas);
  if (escalado.GetStatus() != COleCurrency::valid)
    return DISP_E_OVERFLOW;
  const HRESULT hr = VarI4FromCy(escalado, destino);
  if (FAILED(hr))
    *destino = 0;
  return hr;
}

HRESULT CentavosParaCurrency(LONG centavos, CY* destino, WORD casas)
{
  if (!destino)
    return E_POINTER;
  CY unidades{};
  const HRESULT hr = VarCyFromI4(centavos, &unidades);
  if (FAILED(hr))
    return hr;
  *destino = COleCurrency(unidades) / FatorCentavos(casas);
  return S_OK;
}
