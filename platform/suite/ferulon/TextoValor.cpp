/*
 * Converts between typed amounts and CY, whose integer counts ten-thousandths, using integer
 * arithmetic throughout. LeValorDoTexto reads text into that scale; TextoSimplesDoValor writes it
 * back and TextoFormatadoDoValor adds thousands dots to that result. For a field with a set number
 * of decimals, TextoDoCampoValor truncates the value before fitting the text, and ValorDoCampo
 * reads the field again.
 */
#include "ferulon/TextoValor.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "win32/Crt.h"

namespace {

constexpr std::size_t MAXIMO_CARACTERES_VALOR = 25;
constexpr std::size_t CASAS_CY = 4;

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// The decimal separator: the last ',' or, without one, the first '.'.
std::size_t PosicaoSeparador(const std::string& texto)
{
  // A comma wins over any dot: "1.234,56" splits at the comma, while "1.234" splits at the dot and
  // has three decimals.
  const std::size_t virgula = texto.rfind(',');
  return virgula != std::string::npos ? virgula : texto.find('.');
}

std::size_t ContaDigitos(const std::string& texto, std::size_t inicio)
{
  std::size_t digitos = 0;
  for (std::size_t i = inicio; i < texto.size(); ++i) digitos += EhDigito(texto[i]) ? 1 : 0;
  return digitos;
}

}  // namespace

HRESULT LeValorDoTexto(const CString& origem, CY* destino)
{
  std::string texto = origem.Texto();
  const std::size_t menos = texto.find('-');
  const bool negativo = menos != std::string::npos;
  // The sign is removed wherever it stands, and before the cut, so it takes none of the 25 places.
  if (negativo) texto.erase(menos, 1);
  if (texto.size() > MAXIMO_CARACTERES_VALOR) texto.resize(MAXIMO_CARACTERES_VALOR);

  const std::size_t separador = PosicaoSeparador(texto);
  // Decimals are the digits after the separator: a blank or a symbol typed
  // after them does not shift the amount.
  const std::size_t casas = separador == std::string::npos ? 0 : ContaDigitos(texto, separador + 1);

  std::string digitos;
  for (const char c : texto)
    if (EhDigito(c)) digitos += c;
  // A text without digits gives zero and S_FALSE, so an empty field reads as zero.
  if (digitos.empty()) {
    *destino = CY{};
    return S_FALSE;
  }
  // Brings the digits to four decimals: "1.234,5" has one, so "12345" becomes "12345000". Decimals
  // beyond the fourth are dropped, not rounded.
  if (casas < CASAS_CY)
    digitos.append(CASAS_CY - casas, '0');
  else
    digitos.resize(digitos.size() - (casas - CASAS_CY));

  // The magnitude may reach 2^63 only for a negative amount.
  const std::uint64_t limite = static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max()) + (negativo ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (const char c : digitos) {
    const auto digito = static_cast<std::uint64_t>(c - '0');
    // Testing before the multiplication keeps the next magnitude within `limite`.
    if (magnitude > (limite - digito) / 10) return DISP_E_OVERFLOW;
    magnitude = magnitude * 10 + digito;
  }
  // Negating as unsigned lets a magnitude of 2^63 become the lowest LONGLONG without signed
  // overflow.
  destino->int64 = static_cast<LONGLONG>(negativo ? 0 - magnitude : magnitude);
  return S_OK;
}

CString TextoSimplesDoValor(CY valor)
{
  const bool negativo = valor.int64 < 0;
  const std::uint64_t magnitude =
      negativo ? 0 - static_cast<std::uint64_t>(valor.int64) : static_cast<std::uint64_t>(valor.int64);
  char inteiro[24];
  _ui64toa(magnitude / 10000, inteiro, 10);
  char fracao[24];
  _ui64toa(magnitude % 10000 + 10000, fracao, 10);  // "1xxxx": four digits after the '1'
  // Skipping the '1' keeps leading zeros: a remainder of 50 gives "0050", trimmed to "005". At
  // least two decimals stay.
  std::string casas(fracao + 1);
  while (casas.size() > 2 && casas.back() == '0') casas.pop_back();
  return CString(std::string(negativo ? "-" : "") + inteiro + "," + casas);
}

CString TextoFormatadoDoValor(CY valor)
{
  const std::string simples = TextoSimplesDoValor(valor).Texto();
  const std::size_t inicio = simples.front() == '-' ? 1 : 0;
  const std::size_t virgula = simples.find(',');
  return CString(simples.substr(0, inicio) + AgrupaMilhares(std::string_view(simples).substr(inicio, virgula - inicio)) +
                 simples.substr(virgula));
}

std::string AgrupaMilhares(std::string_view inteiro)
{
  std::string agrupado;
  for (std::size_t i = 0; i < inteiro.size(); ++i) {
    // In "1234567" dots go before positions 1 and 4, where 6 and 3 characters remain: "1.234.567".
    if (i > 0 && (inteiro.size() - i) % 3 == 0) agrupado += '.';
    agrupado += inteiro[i];
  }
  return agrupado;
}

CString TextoComCasas(const CString& texto, int casas)
{
  std::string resultado = texto.Texto();
  std::replace(resultado.begin(), resultado.end(), ':', ',');
  std::size_t virgula = resultado.find(',');
  if (casas <= 0) return CString(resultado.substr(0, virgula));
  if (virgula == std::string::npos) {
    virgula = resultado.size();
    resultado += ',';
  }
  // The resize both pads and cuts: with two places "12,5" becomes "12,50" and "12,345" becomes
  // "12,34".
  resultado.resize(virgula + 1 + static_cast<std::size_t>(casas), '0');
  return CString(resultado);
}

CY CortaCasas(CY valor, int casas)
{
  static constexpr LONGLONG unidades[] = {10000, 1000, 100, 10};
  // The remainder takes the value's sign, so the cut is towards zero: -123456 with two places
  // loses -56 and becomes -123400. A count outside 1 to 3 leaves the value as it is.
  if (casas >= 1 && casas <= 3) valor.int64 -= valor.int64 % unidades[casas];
  return valor;
}

CString TextoDoCampoValor(CY valor, int casas, bool comFoco)
{
  const CY cortado = CortaCasas(valor, casas);
  return TextoComCasas(comFoco ? TextoSimplesDoValor(cortado) : TextoFormatadoDoValor(cortado), casas);
}

CY ValorDoCampo(const CString& texto, int casas)
{
  std::string lido = texto.Texto();
  // The added comma becomes the separator, so dots count as thousands marks: "1.234" reads as
  // 1234, not 1.234.
  if (casas == 0) lido += ",00";
  std::replace(lido.begin(), lido.end(), ':', ',');
  CY valor{};
  LeValorDoTexto(CString(lido), &valor);
  return valor;
}
