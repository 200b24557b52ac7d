#include "framework/DigitoArrecadacao.h"

#include <string_view>

#include "framework/DigitosVerificadores.h"

namespace {

// The framework's modulo 11 gives 1 for remainders 0, 1 and 10 alike; the
// utility bills tell them apart, so the sum is made here.
CString DigitoModulo11Arrecadacao(std::string_view digitos) {
  int soma = 0;
  int peso = 2;
  for (auto c = digitos.rbegin(); c != digitos.rend(); ++c) {
    soma += (*c - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = (soma % 11 + 11) % 11;  // a stray non-digit may make the sum negative
  const int digito = resto < 2 ? 0 : 11 - resto;
  return CString(static_cast<char>('0' + digito));
}

}  // namespace

bool ArrecadacaoModulo11(char identificador) { return identificador == '8' || identificador == '9'; }

CString CalculaDigitoArrecadacao(char identificador, const char* digitos) {
  if (!ArrecadacaoModulo11(identificador)) return CalculaDigitoModulo10(digitos);
  return DigitoModulo11Arrecadacao(digitos == nullptr ? std::string_view() : std::string_view(digitos));
}
