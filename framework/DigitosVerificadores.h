// Check digits of Brazilian documents and codes: CNPJ, CPF, the modulo 10 and
// modulo 11 fields of a boleto, the four-digit code, the IBGE municipality and
// state codes, the BACEN country code, the IPI tax-situation code and the bar
// codes of goods (EAN-13, EAN-8, UPC).
//
// Texts hold only digits unless a function says otherwise; a null text counts
// as an empty one. Validations answer 1/0 and, when asked, the message number
// of the first check that failed (0 when valid).
//
//   int primeiro = CalculaDigitoCNPJ(1, "112223330001");   // 8
//   LONG erro = 0;
//   if (!ValidaMunicipioIBGE(3550308, "SP", &erro)) ...    // erro 5474..5477
#pragma once

#include <cstddef>
#include <vector>

#include "ferulon/DigitosDocumento.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// Message numbers of the failed checks.
constexpr LONG ERRO_MUNICIPIO_FORA_DA_FAIXA = 5474;
constexpr LONG ERRO_MUNICIPIO_SEM_CODIGO = 5475;
constexpr LONG ERRO_MUNICIPIO_OUTRA_UF = 5476;
constexpr LONG ERRO_MUNICIPIO_DIGITO = 5477;
constexpr LONG ERRO_PAIS_FORA_DA_FAIXA = 5480;
constexpr LONG ERRO_PAIS_DIGITO = 5481;
constexpr LONG ERRO_CST_IPI_SAIDA_VAZIO = 5127;
constexpr LONG ERRO_CST_IPI_SAIDA = 5128;
constexpr LONG ERRO_CST_IPI_ENTRADA = 5129;
constexpr LONG ERRO_CST_IPI_ENTRADA_VAZIO = 5130;

// CalculaDigitoCNPJ and CalculaDigitoCPF come from the suite's document
// check digits (ferulon/DigitosDocumento.h), which the CPF/CNPJ edit shares.

// Boleto fields: one digit as text. Modulo 11 never gives 0 (10 and 11 give 1).
CString CalculaDigitoModulo10(const char* digitos);
CString CalculaDigitoModulo11(const char* digitos);

// Writes the code in decimal followed by its check digit ("123" -> "1237"),
// cut to fit `tamanho` bytes with the terminator. Answers `destino`.
char* AcrescentaDigitoCodigo(WORD codigo, char* destino, std::size_t tamanho);
template <std::size_t N>
char* AcrescentaDigitoCodigo(WORD codigo, char (&destino)[N]) {
  return AcrescentaDigitoCodigo(codigo, destino, N);
}

// Check digit of the six-digit prefix of a municipality code; a seven-digit
// value is divided by 10 first. A negative value has no digit: -1.
int DigitoMunicipioIBGE(LONG codigo);
// `uf`: IBGE number or abbreviation of the state, or null for no state.
int ValidaMunicipioIBGE(LONG codigo, const char* uf, LONG* erro);

// The IBGE number of a state abbreviation ("SP" -> "35") or the abbreviation
// of a number ("43" -> "RS"); empty when unknown. Exact, upper case.
CString ConverteUF(const char* texto);

int ValidaPaisBACEN(LONG codigo, LONG* erro);

// `tipo` 'E' (entry) or 'S' (exit); another kind is invalid with error 0.
int ValidaCSTIPI(const CString& codigo, char tipo, LONG* erro);

// Bar codes. The digit values of the text; FALSE when `somenteDigitos` is set
// and a character is not a digit.
BOOL DigitosParaVetor(const char* texto, std::vector<LONG>& digitos, BOOL somenteDigitos);
// Weighted sum of all digits but the last (the check digit): 0-based position
// i weighs `pesoImpar` when i is odd and `pesoPar` when i is even.
LONG SomaPonderada(const std::vector<LONG>& digitos, LONG pesoImpar, LONG pesoPar);
// TRUE when the check digit completes the sum to a multiple of the modulus
// (a modulus below 1 checks nothing: FALSE).
BOOL ConfereDigito(LONG soma, LONG digito, LONG modulo);
// Weights 1, 3, 1, 3... from the left.
BOOL ValidaEAN13(const CString& codigo);
// Weights 3, 1, 3, 1... from the left.
BOOL ValidaEAN8(const CString& codigo);
BOOL ValidaUPC(const CString& codigo);
