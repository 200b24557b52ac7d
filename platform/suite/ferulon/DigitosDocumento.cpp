/*
 * Computes and checks modulo-11 digits for two kinds of document along one path: a prefix is cut
 * from the text, weighted from the right and reduced to a digit. Each validator hands its base
 * length, character rule and calculator to ConfereDocumento.
 */
#include "ferulon/DigitosDocumento.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t BASE_CPF = 9;
constexpr std::size_t BASE_CNPJ = 12;
constexpr std::size_t DIGITOS_VERIFICADORES = 2;

// The first `maximo` characters of a text that may be null.
std::string_view Inicio(const char* texto, std::size_t maximo)
{
  // strnlen stops at the terminator or at `maximo`, so a short text is not read past its end.
  return texto == nullptr ? std::string_view() : std::string_view(texto, strnlen(texto, maximo));
}

bool EhDigito(char c) { return c >= '0' && c <= '9'; }
bool EhDigitoOuMaiuscula(char c) { return EhDigito(c) || (c >= 'A' && c <= 'Z'); }

// The base's characters are allowed and the two check digits are those of
// `calcula` over it.
bool ConfereDocumento(std::string_view documento, std::size_t base, bool (*permitido)(char),
                      int (*calcula)(int, const char*))
{
  if (documento.size() != base + DIGITOS_VERIFICADORES) return false;
  if (!std::all_of(documento.begin(), documento.begin() + static_cast<std::ptrdiff_t>(base), permitido)) return false;
  if (!EhDigito(documento[base]) || !EhDigito(documento[base + 1])) return false;
  // The calculators need a null-terminated text, which a string_view does not guarantee.
  const std::string texto(documento);
  return calcula(1, texto.c_str()) == documento[base] - '0' && calcula(2, texto.c_str()) == documento[base + 1] - '0';
}

}  // namespace

int SomaPesosDaDireita(std::string_view digitos, int pesoMaximo)
{
  int soma = 0;
  int peso = 2;
  for (auto c = digitos.rbegin(); c != digitos.rend(); ++c) {
    soma += (*c - '0') * peso;
    peso = peso == pesoMaximo ? 2 : peso + 1;
  }
  return soma;
}

int DigitoResto11(int soma)
{
  const int resto = soma % 11;
  // For "112223330001" with weights up to 9 the sum is 102; 102 % 11 is 3, so the digit is 11 - 3
  // = 8.
  return resto < 2 ? 0 : 11 - resto;
}

int CalculaDigitoCNPJ(int qual, const char* digitos)
{
  constexpr int pesoMaximo = 9;
  // The second digit's prefix is one character longer because it includes the first check digit.
  return DigitoResto11(SomaPesosDaDireita(Inicio(digitos, qual == 2 ? BASE_CNPJ + 1 : BASE_CNPJ), pesoMaximo));
}

int CalculaDigitoCPF(int qual, const char* digitos)
{
  // A limit the weights do not reach: ten digits use 2 to 11 without starting again.
  constexpr int semRecomeco = 1 << 30;
  return DigitoResto11(SomaPesosDaDireita(Inicio(digitos, qual == 2 ? BASE_CPF + 1 : BASE_CPF), semRecomeco));
}

bool CPFValido(std::string_view cpf) { return ConfereDocumento(cpf, BASE_CPF, EhDigito, CalculaDigitoCPF); }

bool CNPJValido(std::string_view cnpj) { return ConfereDocumento(cnpj, BASE_CNPJ, EhDigitoOuMaiuscula, CalculaDigitoCNPJ); }
