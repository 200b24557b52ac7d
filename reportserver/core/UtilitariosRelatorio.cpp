#include "reportserver/core/UtilitariosRelatorio.h"

#include <cstdio>
#include <cstring>

#include "framework/Arredondamento.h"
#include "framework/ConversaoCaracteres.h"
#include "framework/Juros.h"
#include "framework/UnidadesValor.h"

CString RemoveAcentos(const char* texto)
{
  return RetiraAcentos(CString(texto));
}

void AcrescentaDigitoVerificador(LONG numero, char* destino)
{
  if (numero == 0) {
    std::strcpy(destino, "00000");
    return;
  }
  const int tamanho = std::sprintf(destino, "%d", static_cast<int>(numero));
  WORD soma = 0;
  for (int i = 0; i < tamanho; ++i) {
    const int peso = tamanho + 3 - i;
    soma = static_cast<WORD>(soma + (destino[i] & 0x0F) * peso);
  }
  int digito = 11 - soma % 11;
  if (digito == 11)
    digito = 1;
  else if (digito == 10)
    digito = 0;
  destino[tamanho] = static_cast<char>('0' + digito);
  destino[tamanho + 1] = '\0';
}

CY CalculaDesconto(WORD data, tagREG_RECPAGPS titulo)
{
  if (titulo.vencimento == 0 || data > titulo.validadeDesconto)
    return CY{};
  CY valor{};
  if (titulo.tipoDesconto == 'S') {
    InteiroParaCurrency('S', titulo.percDescCondicional, &valor);
    return valor;
  }
  InteiroParaCurrency('N', titulo.percDescCondicional, &valor);
  CY valorTitulo{};
  valorTitulo.int64 = titulo.valorTitulo.int64;
  return CalculaValorPercentual(valorTitulo, valor, 2);
}

CY ArredondaDuasCasas(CY valor)
{
  constexpr LONGLONG CENTESIMO = 100;  // CY units of a cent
  constexpr LONGLONG MEIO = CENTESIMO / 2;
  // Below this a double carries the amount through the round trip exactly.
  constexpr LONGLONG LIMITE_EXATO = 1'000'000'000'000'000;
  if (valor.int64 <= -LIMITE_EXATO || valor.int64 >= LIMITE_EXATO)
    return ArredondaCurrency(valor, 2);
  // Off a tie the nearest cent is plain; a tie goes the way its double
  // lies, so it takes the round trip.
  const LONGLONG resto = valor.int64 % CENTESIMO;
  if (resto == MEIO || resto == -MEIO)
    return ArredondaCurrency(valor, 2);
  CY arredondado{};
  arredondado.int64 = valor.int64 - resto;
  if (resto > MEIO)
    arredondado.int64 += CENTESIMO;
  else if (resto < -MEIO)
    arredondado.int64 -= CENTESIMO;
  return arredondado;
}
