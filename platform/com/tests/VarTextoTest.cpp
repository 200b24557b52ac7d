/*
 * Tables of inputs and expected texts check how currency and double values become BSTRs under two
 * named locales and locale 0. The loops convert one row at a time, hand the resulting BSTR to a
 * BstrPtr and compare its characters through Texto. The last test takes the opposite path, where
 * no text is produced and the destination pointer has to stay as it was. All three tests note
 * BstrsVivos first and compare it at the end, so a text left allocated fails the test even when
 * its characters were right.
 */
#include <cfloat>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "com/BstrPtr.h"
#include "com/OleAuto.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinito = std::numeric_limits<double>::infinity();

// The BSTR's characters, each one narrowed (the texts are plain ASCII).
std::string Texto(BSTR bstr)
{
  std::string texto;
  // The stored length bounds the loop, so a zero character inside the text would be compared
  // instead of ending it; a null BSTR has length 0 and gives an empty string. The '?' makes a wide
  // character fail the comparison: U+0131 cut to one byte would pass for the digit 1.
  for (UINT i = 0; i < SysStringLen(bstr); ++i)
    texto += bstr[i] < 0x80 ? static_cast<char>(bstr[i]) : '?';
  return texto;
}

TEST(VarTexto, VarBstrFromCySemSeparadorDeMilharENemZerosFinais)
{
  const LONG vivos = BstrsVivos();
  // The amount is origem / 10000: 12345000 is 1234.5 and -500 is -0.05. Trailing zeros go, and
  // with them the separator, so 20000 gives "2". The two LONGLONG limits check that the extreme
  // amounts keep all their digits.
  const struct {
    LONGLONG origem;  // ten-thousandths
    LCID local;
    const char* esperado;
  } casos[] = {
      {12345000, LOCALE_PORTUGUES_BRASIL, "1234,5"},
      {-500, LOCALE_PORTUGUES_BRASIL, "-0,05"},
      {20000, LOCALE_PORTUGUES_BRASIL, "2"},
      {0, LOCALE_PORTUGUES_BRASIL, "0"},
      {12345, LOCALE_PORTUGUES_BRASIL, "1,2345"},
      {-10000, LOCALE_PORTUGUES_BRASIL, "-1"},
      {1, LOCALE_PORTUGUES_BRASIL, "0,0001"},
      {10000000000, LOCALE_PORTUGUES_BRASIL, "1000000"},
      {std::numeric_limits<LONGLONG>::max(), LOCALE_PORTUGUES_BRASIL, "922337203685477,5807"},
      {std::numeric_limits<LONGLONG>::min(), LOCALE_PORTUGUES_BRASIL, "-922337203685477,5808"},
      {12345000, LOCALE_INGLES_EUA, "1234.5"},
      {-500, LOCALE_INGLES_EUA, "-0.05"},
      {12345000, 0, "1234.5"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    BSTR texto = nullptr;
    ASSERT_EQ(VarBstrFromCy(CyDe(caso.origem), caso.local, LOCALE_NOUSEROVERRIDE, &texto), S_OK);
    // Owns the text from here on, so it is released at the end of the iteration even when the
    // comparison below fails.
    const BstrPtr dono(texto);
    EXPECT_EQ(Texto(texto), caso.esperado);
  }
  EXPECT_EQ(BstrsVivos(), vivos);
}

// Fifteen significant digits of the exact binary value, exact halves away
// from zero; the exponent form when the decimal exponent is below -4 or at
// least 15, with a sign and at least two digits ("1E+15", "1E-05").
TEST(VarTexto, VarBstrFromR8QuinzeAlgarismosEFormaExponencial)
{
  const LONG vivos = BstrsVivos();
  // The sum 0.1 + 0.2 is stored as roughly 0.30000000000000004, which fifteen digits bring back to
  // "0.3". The rows around 0.0001 and 1e15 sit on both sides of the change to the exponent form.
  const struct {
    double origem;
    LCID local;
    const char* esperado;
  } casos[] = {
      {0.0, LOCALE_INGLES_EUA, "0"},
      {-0.0, LOCALE_INGLES_EUA, "0"},
      {100.0, LOCALE_INGLES_EUA, "100"},
      {1234.5, LOCALE_INGLES_EUA, "1234.5"},
      {-1234.5, LOCALE_INGLES_EUA, "-1234.5"},
      {0.1, LOCALE_INGLES_EUA, "0.1"},
      {0.1 + 0.2, LOCALE_INGLES_EUA, "0.3"},
      {1.0 / 3.0, LOCALE_INGLES_EUA, "0.333333333333333"},
      {2.0 / 3.0, LOCALE_INGLES_EUA, "0.666666666666667"},
      {123456789012345.0, LOCALE_INGLES_EUA, "123456789012345"},
      {123456789012344.5, LOCALE_INGLES_EUA, "123456789012345"},  // exact half: away from zero
      {-123456789012344.5, LOCALE_INGLES_EUA, "-123456789012345"},
      {999999999999999.4, LOCALE_INGLES_EUA, "999999999999999"},
      {999999999999999.5, LOCALE_INGLES_EUA, "1E+15"},  // the rounding reaches 15 digits
      {1e15, LOCALE_INGLES_EUA, "1E+15"},
      {1234567890123456789.0, LOCALE_INGLES_EUA, "1.23456789012346E+18"},
      {1e100, LOCALE_INGLES_EUA, "1E+100"},
      {DBL_MAX, LOCALE_INGLES_EUA, "1.79769313486232E+308"},
      {0.0001, LOCALE_INGLES_EUA, "0.0001"},
      {0.000123456, LOCALE_INGLES_EUA, "0.000123456"},
      {0.00001, LOCALE_INGLES_EUA, "1E-05"},
      {1.5e-10, LOCALE_INGLES_EUA, "1.5E-10"},
      {-2.5e-7, LOCALE_INGLES_EUA, "-2.5E-07"},
      {5e-324, LOCALE_INGLES_EUA, "4.94065645841247E-324"},
      {1234.5, LOCALE_PORTUGUES_BRASIL, "1234,5"},
      {1.5e20, LOCALE_PORTUGUES_BRASIL, "1,5E+20"},
      {0.00001, LOCALE_PORTUGUES_BRASIL, "1E-05"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    BSTR texto = nullptr;
    ASSERT_EQ(VarBstrFromR8(caso.origem, caso.local, LOCALE_NOUSEROVERRIDE, &texto), S_OK);
    const BstrPtr dono(texto);
    EXPECT_EQ(Texto(texto), caso.esperado);
  }
  EXPECT_EQ(BstrsVivos(), vivos);
}

TEST(VarTexto, SemTextoODestinoFicaIntocado)
{
  const LONG vivos = BstrsVivos();
  const struct {
    double origem;
    HRESULT esperado;
  } casos[] = {
      {kNaN, DISP_E_OVERFLOW},
      {kInfinito, DISP_E_OVERFLOW},
      {-kInfinito, DISP_E_OVERFLOW},
  };
  // Serves as a recognisable address, not as an allocated BSTR. It must not be handed to a
  // BstrPtr, which is why this loop has no owner for texto.
  OLECHAR marca[] = u"marca";
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.origem);
    BSTR texto = marca;
    EXPECT_EQ(VarBstrFromR8(caso.origem, LOCALE_INGLES_EUA, 0, &texto), caso.esperado);
    // Both sides are pointers, so this compares addresses: a conversion that stored even a null
    // here would be noticed.
    EXPECT_EQ(texto, marca);
  }
  // Both values are convertible, so the error can come from the null destination alone.
  EXPECT_EQ(VarBstrFromR8(1.0, LOCALE_INGLES_EUA, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(VarBstrFromCy(CyDe(10000), LOCALE_PORTUGUES_BRASIL, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(BstrsVivos(), vivos);
}

}  // namespace
