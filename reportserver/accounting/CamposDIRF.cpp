/*
 * Builds the fixed-width fields of the return, with texts cut or padded on the right and numbers
 * written digit by digit, and reads numbers out of punctuated texts.
 */
#include "reportserver/accounting/CamposDIRF.h"

#include <limits>

std::string CampoNumero(LONGLONG valor, std::size_t largura)
{
  const bool negativo = valor < 0;
  // The magnitude as unsigned: the lowest number has no positive twin.
  unsigned long long resto = negativo ? 0ULL - static_cast<unsigned long long>(valor)
                                      : static_cast<unsigned long long>(valor);
  std::string digitos;
  // Runs at least once, so zero still gives the digit "0".
  do {
    digitos.insert(digitos.begin(), static_cast<char>('0' + resto % 10));
    resto /= 10;
  } while (resto != 0);
  const std::size_t ocupado = digitos.size() + (negativo ? 1 : 0);
  std::string campo = negativo ? "-" : "";
  if (ocupado < largura)
    campo.append(largura - ocupado, '0');
  campo += digitos;
  // Cuts a number that is too wide: 12345 in 3 characters gives "123", while -42 in 6 fills up to
  // "-00042".
  campo.resize(largura);
  return campo;
}

std::string CampoTexto(std::string_view texto, std::size_t largura)
{
  std::string campo(texto.substr(0, largura));
  campo.resize(largura, ' ');
  return campo;
}

LONGLONG ApenasDigitos(std::string_view texto)
{
  constexpr LONGLONG maximo = std::numeric_limits<LONGLONG>::max();
  LONGLONG numero = 0;
  for (const char c : texto) {
    if (c < '0' || c > '9')
      continue;
    const int digito = c - '0';
    // Tested before multiplying, so the product cannot overflow. Reading stops there: twenty nines
    // give the first eighteen.
    if (numero > (maximo - digito) / 10)
      break;
    numero = numero * 10 + digito;
  }
  return numero;
}

std::string CampoCentavos(CY valor)
{
  // Ten-thousandths to cents, truncated toward zero.
  return CampoNumero(valor.int64 / 100, 15);
}
