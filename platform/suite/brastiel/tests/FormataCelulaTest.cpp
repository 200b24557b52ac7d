/*
 * Checks the text printed for report cells and the amounts read back from them for totals. The
 * helpers build each cell from literal or binary bytes, and table-driven tests pass those cells
 * with a type code to the formatter. Each cell is formatted both as a returned string and into an
 * existing string, and the two must agree with the same expected text.
 */
#include "brastiel/FormataCelula.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "servers/interfaces/CalendarioCompacto.h"

namespace {

// A cell views bytes its line keeps: here, bytes kept for the whole test program.
CelulaRelatorio Celula(std::string bytes, WORD tamanho) {
  // A deque leaves existing elements in place when it grows at the end, so earlier cells keep
  // viewing valid bytes. A vector could move its strings and leave those views dangling.
  static std::deque<std::string> guardados;
  return {guardados.emplace_back(std::move(bytes)), tamanho};
}

template <typename T>
CelulaRelatorio Binaria(T valor) {
  // T sets the cell's size as well as its bytes, so callers name it: a bare 65535 would be stored
  // as an int.
  return Celula(std::string(reinterpret_cast<const char*>(&valor), sizeof valor), sizeof valor);
}

// The explicit size keeps bytes after an embedded NUL, which a plain C string conversion would
// drop.
CelulaRelatorio Texto(const char* bytes, WORD tamanho) { return Celula(std::string(bytes, tamanho), tamanho); }

TEST(FormataCelula, ValorBrasileiroArredondaMeioParaLongeDoZero) {
  struct Caso {
    // Amounts count ten-thousandths: 12345650 is 1234.5650, and at two places the dropped 50 is a
    // tie, giving 1.234,57. A value that rounds to zero loses its sign, as -49 does. The smallest
    // LONGLONG is included because its magnitude does not fit the type.
    LONGLONG dezMilesimos;
    int casas;
    const char* esperado;
  } casos[] = {
      {12345600, 2, "1.234,56"},
      {12345650, 2, "1.234,57"},   // tie away from zero
      {-12345650, 2, "-1.234,57"},
      {12345649, 2, "1.234,56"},
      {49, 2, "0,00"},
      {-49, 2, "0,00"},
      {10000000000000, 2, "1.000.000.000,00"},
      {9223372036854775807LL, 2, "922.337.203.685.477,58"},
      {-9223372036854775807LL - 1, 2, "-922.337.203.685.477,58"},
      {1152921504606846975LL, 2, "115.292.150.460.684,70"},  // either side of 2^60
      {-1152921504606846976LL, 2, "-115.292.150.460.684,70"},
      {1152921504606846976LL, 4, "115.292.150.460.684,6976"},
      {-1152921504606846975LL, 4, "-115.292.150.460.684,6975"},
      {12345678, 4, "1.234,5678"},
      {-5, 4, "-0,0005"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(FormataValorBrasileiro(caso.dezMilesimos, caso.casas), caso.esperado) << caso.dezMilesimos;
}

TEST(FormataCelula, CadaTipoImprimeSeuValor) {
  const WORD data = DataCompacta(5, 3, 2026);
  struct Caso {
    CelulaRelatorio celula;
    WORD tipo;
    bool quatroDigitos;
    const char* esperado;
  } casos[] = {
      {Texto("Nome\0lixo", 9), 1, false, "Nome"},               // NUL-terminated within size
      {Texto("\xF3\xFETotal", 7), 7, false, "Total"},           // style bytes not printed
      {Texto("a|b\r\nc", 6), 10, false, "a/b  c"},             // never breaks the line format
      {Binaria<WORD>(65535), 2, false, "65535"},
      {Binaria<LONG>(-42), 3, false, "-42"},
      {Binaria<LONGLONG>(1234567), 5, false, "123,46"},
      {Binaria<LONGLONG>(1234567), 24, false, "123,4567"},
      {Binaria<WORD>(data), 6, false, "05/03/26"},
      {Binaria<WORD>(data), 6, true, "05/03/2026"},
      {Binaria<WORD>(0), 6, false, ""},
      {Binaria<WORD>(DataCompacta(31, 12, 2026) + 1), 6, false, "65381"},  // past the calendar: the day number
      {Binaria<WORD>(DataCompacta(1, 1, 1927)), 6, true, "01/01/1927"},
      {Texto("1.234,56", 8), 32, false, "1.234,56"},
      {Texto("\x01", 1), 5, false, ""},                         // too short for a currency
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(FormataCelula(caso.celula, caso.tipo, caso.quatroDigitos), caso.esperado) << caso.tipo;
    // Into a text that held a longer one: nothing of it stays.
    std::string destino = "o texto de uma celula anterior, mais longo que todos";
    FormataCelula(caso.celula, caso.tipo, caso.quatroDigitos, destino);
    EXPECT_EQ(destino, caso.esperado) << caso.tipo;
  }
}

// Text is scaled to ten-thousandths, so -0,5 gives -5000, while the binary -3 comes back unscaled.
// Text without an amount gives nullopt, which stays distinct from zero.
TEST(FormataCelula, ValorTextoLidoDeVoltaParaTotal) {
  EXPECT_EQ(ValorParaTotal(Texto("1.234,56", 8), 32), 12345600);
  EXPECT_EQ(ValorParaTotal(Texto("-0,5", 4), 32), -5000);
  EXPECT_EQ(ValorParaTotal(Texto("abc", 3), 32), std::nullopt);
  EXPECT_EQ(ValorParaTotal(Texto("", 0), 32), std::nullopt);
  EXPECT_EQ(ValorParaTotal(Binaria<LONG>(-3), 3), -3);
  EXPECT_EQ(ValorParaTotal(Texto("x", 1), 1), std::nullopt);
}

}  // namespace
