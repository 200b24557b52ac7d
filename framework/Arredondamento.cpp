#include "framework/Arredondamento.h"

#include <cstdlib>
#include <string>

#include "mfc/COleCurrency.h"
#include "win32/Crt.h"

namespace {

LONG FatorCentavos(WORD casas) { return casas == 4 ? 10000 : 100; }

}  // namespace

double Arredonda(double valor, int casas)
{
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
