// The check digits of a person's document: the CPF (nine base digits) and
// the CNPJ (twelve base characters), both by the modulo-11 rule, and the
// checks of a whole document. The register's formatting, the framework's
// check-digit functions and the CPF/CNPJ edit all count on these.
//
//   int primeiro = CalculaDigitoCNPJ(1, "112223330001");   // 8
//   if (!CPFValido("11144477735")) ...
#pragma once

#include <string_view>

// Weights 2, 3, ..., pesoMaximo from the right, starting again at 2; each
// character weighs its code minus 48 (so a digit its value).
int SomaPesosDaDireita(std::string_view digitos, int pesoMaximo);
// The check digit of a weighted sum: 0 when the remainder by 11 is 0 or 1,
// else 11 minus the remainder.
int DigitoResto11(int soma);

// `qual` 2 gives the second digit (over the first 13 or 10 digits), any other
// value the first (over the first 12 or 9). A shorter text weighs what it has.
// A CNPJ's base may also hold upper-case letters, each weighing its character
// code minus 48 ("12ABC34501DE" gives 3, then 5); its check digits stay
// digits. A null text counts as an empty one.
int CalculaDigitoCNPJ(int qual, const char* digitos);
int CalculaDigitoCPF(int qual, const char* digitos);

// Eleven digits whose last two are the CPF's check digits.
bool CPFValido(std::string_view cpf);
// Twelve digits or upper-case letters and two digits that are their check
// digits.
bool CNPJValido(std::string_view cnpj);
