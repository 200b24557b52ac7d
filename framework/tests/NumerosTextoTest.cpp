/*
 * Checks the conversion of a CY amount to bare digits and the validation of typed numbers that use
 * points for thousands and a comma for decimals. Both are driven by tables of cases, and a failure
 * prints the input that caused it.
 */
#include "framework/NumerosTexto.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Sets the raw integer, counted in ten-thousandths, so the extremes of the type get through
// without rounding.
CY DezMilesimos(LONGLONG valor) {
  CY cy;
  cy.int64 = valor;
  return cy;
}

TEST(NumerosTexto, CurrencyParaDigitos) {
  // At least five digits come out, one whole digit and four decimals: 500 becomes "00500".
  // INT64_MIN has no positive LONGLONG counterpart, hence its own case.
  struct Caso {
    LONGLONG dezMilesimos;
    const char* esperado;
  } const casos[] = {
      {125000, "125000"},    // 12,5
      {-125000, "125000"},   // the sign is dropped
      {5000, "05000"},       // 0,5
      {20000, "20000"},      // 2: no decimals, four zeros appended
      {12345678, "12345678"},  // 1234,5678
      {0, "00000"},
      {-500, "00500"},       // -0,05
      {INT64_MAX, "9223372036854775807"},
      {INT64_MIN, "9223372036854775808"},
  };
  for (const Caso& caso : casos) {
    char digitos[32];
    EXPECT_STREQ(caso.esperado, CurrencyParaDigitos(DezMilesimos(caso.dezMilesimos), digitos)) << caso.dezMilesimos;
  }
}

TEST(NumerosTexto, CurrencyParaDigitosNaoPassaDoBuffer) {
  char digitos[8];
  std::memset(digitos, '#', sizeof digitos);
  CurrencyParaDigitos(DezMilesimos(12345678), digitos, 5);
  // The limit of 5 counts the terminator, leaving four digits. Comparing all 8 bytes looks beyond
  // the terminator, where a string comparison would stop.
  EXPECT_EQ(0, std::memcmp("1234\0###", digitos, 8));
}

TEST(NumerosTexto, ValidaNumeroTexto) {
  // Empty and blank texts pass, but blanks around digits do not. A single point with no comma need
  // not mark a group of three, so 1.2345 passes while 1.23,45 fails.
  struct Caso {
    const char* texto;
    BOOL valido;
  } const casos[] = {
      {"1.234,56", TRUE},   {"1234,56", TRUE},   {"-1.234,56", TRUE}, {"+1234", TRUE},
      {"1.234.567,89", TRUE}, {"1.234", TRUE},   {"1.2345", TRUE},    {"1234.56", TRUE},
      {"0,5", TRUE},        {"", TRUE},          {"   ", TRUE},
      {"1.23,45", FALSE},   // a group of two digits
      {"12345.678,9", FALSE},  // grouping after more than three digits
      {"1234,", FALSE},     // trailing separator
      {",56", FALSE},       // leading comma
      {".5", FALSE},
      {"-", FALSE},         {"-,5", FALSE},      {"1..2", FALSE},     {"1,2,3", FALSE},
      {"12a", FALSE},       {"abc", FALSE},      {" 12", FALSE},      {"12 ", FALSE},
      {"1-2", FALSE},       {"1,2a", FALSE},     {"1,-2", FALSE},     {"1,5.000", FALSE},
  };
  for (const Caso& caso : casos) EXPECT_EQ(caso.valido, ValidaNumeroTexto(CString(caso.texto))) << caso.texto;
}

}  // namespace
