/*
 * Turns amounts into text with a fixed number of decimals and back. Amounts are CY, whose int64
 * counts ten-thousandths; the cut is made first on that integer, then on the text.
 */
#include "ui/controls/ValorCampoConsulta.h"

#include "framework/Conversoes.h"
#include "framework/Formatacao.h"

namespace {

// The text cut after `decimais` digits behind its comma (padded with zeros),
// or before the comma for none.
CString AjustaCasas(CString texto, int decimais, const char* enchimento)
{
  const int virgula = texto.Find(',');
  if (decimais <= 0) return virgula < 0 ? texto : texto.Left(virgula);
  if (virgula < 0) texto += ',';
  // The filler goes behind what is there and the final Left drops the excess: "12" with 2 decimals
  // becomes "12,00000000", then "12,00".
  texto += enchimento;
  const int inicioCasas = texto.Find(',') + 1;
  while (texto.GetLength() - inicioCasas < decimais) texto += '0';
  return texto.Left(inicioCasas + decimais);
}

}  // namespace

CY CortaDecimais(CY valor, int decimais)
{
  LONGLONG unidade = 0;
  switch (decimais) {
  case 1: unidade = 1000; break;
  case 2: unidade = 100; break;
  case 3: unidade = 10; break;
  default: return valor;
  }
  // The remainder takes the sign of the amount, so -12399 with 2 decimals loses -99 and gives
  // -12300.
  return CyDe(valor.int64 - valor.int64 % unidade);
}

CString TextoDoValorCampo(CY valor, int decimais, bool comFoco)
{
  const CY cortado = CortaDecimais(valor, decimais);
  CString texto;
  if (comFoco)
    ConverteParaString(cortado, &texto);
  else
    texto = FormataValor(cortado);
  return AjustaCasas(texto, decimais, "00000000");
}

CString TextoComDecimais(CString texto, int decimais)
{
  texto.Replace(':', ',');
  return AjustaCasas(texto, decimais, "");
}

CY ValorDoTextoCampo(CString texto, int decimais)
{
  if (decimais == 0) texto += ",00";
  texto.Replace(':', ',');
  CY valor{};
  ConverteParaCY(texto, &valor);
  return valor;
}

bool TextoEhValor(const CString& texto)
{
  // Only the characters are checked, not their order, and an empty text passes.
  for (int i = 0; i < texto.GetLength(); ++i) {
    const char c = texto.GetAt(i);
    if ((c < '0' || c > '9') && c != ',' && c != '.' && c != ':' && c != '-' && c != ' ') return false;
  }
  return true;
}
