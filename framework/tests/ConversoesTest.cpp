/*
 * Runs tables of conversions between integers, floating-point numbers, currency amounts and text.
 * A source value is wrapped by De into a callable that still accepts any destination pointer, and
 * the destination type then picks the conversion through the Converte overloads. Confere applies a
 * row to a destination preloaded with a mark, checks the HRESULT, then compares the content in the
 * plain form that Conteudo gives. Rounding to even on ties, range limits and the reading of WORD
 * as a signed number recur across the tables, so a change to one of those rules shows up in
 * several tests.
 */
#include "framework/Conversoes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Extremes of the 64-bit integer behind a CY. With four implied decimals MAXIMO reads as
// 922337203685477,5807 and MINIMO as -922337203685477,5808.
constexpr LONGLONG MAXIMO = std::numeric_limits<LONGLONG>::max();
constexpr LONGLONG MINIMO = std::numeric_limits<LONGLONG>::min();

// Takes the amount already scaled by 10000, so 2545000 stands for 254.5. Writing the integer
// directly keeps the conversions under test out of the setup.
CQVCurrency Currency(LONGLONG decimosDeMilesimo)
{
  CQVCurrency valor;
  valor.m_cur.int64 = decimosDeMilesimo;
  return valor;
}

// The conversion named after each target.
HRESULT Converte(auto origem, BYTE* destino) { return ConverteParaByte(origem, destino); }
HRESULT Converte(auto origem, SHORT* destino) { return ConverteParaShort(origem, destino); }
HRESULT Converte(auto origem, WORD* destino) { return ConverteParaWord(origem, destino); }
HRESULT Converte(auto origem, LONG* destino) { return ConverteParaLong(origem, destino); }
HRESULT Converte(auto origem, float* destino) { return ConverteParaFloat(origem, destino); }
HRESULT Converte(auto origem, double* destino) { return ConverteParaDouble(origem, destino); }
HRESULT Converte(auto origem, CY* destino) { return ConverteParaCY(origem, destino); }
HRESULT Converte(auto origem, CQVCurrency* destino) { return ConverteParaCurrency(origem, destino); }
HRESULT Converte(auto origem, CString* destino) { return ConverteParaString(origem, destino); }

// The source is captured by value, so the callable stays valid after the temporary in the table
// row is gone. Its exact type matters: SHORT{200} and LONG{200} select different conversions,
// which is why rows spell the type out. The destination stays generic until the callable is stored
// in the std::function of Caso.
auto De(auto origem)
{
  return [origem](auto* destino) { return Converte(origem, destino); };
}

// What a destination holds, in a form the tables can state.
LONGLONG Conteudo(const CY& valor) { return valor.int64; }
LONGLONG Conteudo(const CQVCurrency& valor) { return valor.m_cur.int64; }
std::string Conteudo(const CString& valor) { return valor.Texto(); }
// Fallback for plain numbers, which are compared as they are. For CY, CQVCurrency and CString the
// non-template overloads above win the overload resolution, so those types are compared through
// their integer or their text.
template <typename T>
T Conteudo(const T& valor)
{
  return valor;
}

// One table row. Esperado is whatever Conteudo returns for the destination, so a CY row states a
// scaled integer and a CString row a plain string. Rows that expect a failure leave esperado out;
// it is then value-initialised and not looked at, because Confere compares with the mark instead.
template <typename Destino>
struct Caso {
  using Esperado = decltype(Conteudo(std::declval<Destino>()));
  const char* nome;
  std::function<HRESULT(Destino*)> converte;
  HRESULT resultado;
  Esperado esperado{};
};

// Runs each case on a destination holding `marca`; a failed conversion must
// leave the mark in place.
template <typename Destino>
void Confere(const std::vector<Caso<Destino>>& casos, const Destino& marca)
{
  for (const Caso<Destino>& caso : casos) {
    // A fresh copy of the mark per row keeps a value written by one conversion from passing as the
    // result of the next.
    Destino destino = marca;
    EXPECT_EQ(caso.converte(&destino), caso.resultado) << caso.nome;
    // The choice rests on FAILED, not on S_OK. S_FALSE counts as success here, so a row expecting
    // S_FALSE also demands that its value, such as 0 for empty text, was written over the mark.
    EXPECT_EQ(Conteudo(destino), FAILED(caso.resultado) ? Conteudo(marca) : caso.esperado) << caso.nome;
  }
}

TEST(Conversoes, ParaByte)
{
  // Ties go to the even neighbour before the range check: 254.5 becomes 254 and fits, while 255.5
  // becomes 256 and overflows. WORD{65535} is read as -1 and so falls below zero. The dot in
  // "1.234,56" separates thousands, which makes it 1234.56, too large for a byte. The mark 77
  // differs from the expected values, so a stray write on failure is visible.
  Confere<BYTE>({
                    {"short 200", De(SHORT{200}), S_OK, 200},
                    {"short -1", De(SHORT{-1}), DISP_E_OVERFLOW},
                    {"word 255", De(WORD{255}), S_OK, 255},
                    {"word 65535 lido como -1", De(WORD{65535}), DISP_E_OVERFLOW},
                    {"long 255", De(LONG{255}), S_OK, 255},
                    {"long 256", De(LONG{256}), DISP_E_OVERFLOW},
                    {"float 2.5 vai ao par", De(2.5f), S_OK, 2},
                    {"float 3.5 vai ao par", De(3.5f), S_OK, 4},
                    {"double 254.5", De(254.5), S_OK, 254},
                    {"double 255.5 arredonda para 256", De(255.5), DISP_E_OVERFLOW},
                    {"cy 2.5", De(CyDe(25000)), S_OK, 2},
                    {"cy 1.5", De(CyDe(15000)), S_OK, 2},
                    {"currency 254.5", De(Currency(2545000)), S_OK, 254},
                    {"texto 12,5", De(CString("12,5")), S_OK, 12},
                    {"texto 13,5", De(CString("13,5")), S_OK, 14},
                    {"texto 1.234,56", De(CString("1.234,56")), DISP_E_OVERFLOW},
                    {"texto grande demais para um CY", De(CString("9999999999999999999")), DISP_E_OVERFLOW},
                },
                BYTE{77});
}

TEST(Conversoes, ParaShort)
{
  // Range is judged on the rounded value: 32767.4 becomes 32767 and fits, -32768.6 becomes -32769
  // and does not. Ties behave the same below zero, with -1.5 and -2.5 both giving -2. Empty text
  // reports S_FALSE and still stores 0.
  Confere<SHORT>({
                     {"byte 255", De(BYTE{255}), S_OK, 255},
                     {"long 32767", De(LONG{32767}), S_OK, 32767},
                     {"long 32768", De(LONG{32768}), DISP_E_OVERFLOW},
                     {"long -32768", De(LONG{-32768}), S_OK, -32768},
                     {"float -2.5", De(-2.5f), S_OK, -2},
                     {"double 32767.4", De(32767.4), S_OK, 32767},
                     {"double -32768.6", De(-32768.6), DISP_E_OVERFLOW},
                     {"cy -1.5", De(CyDe(-15000)), S_OK, -2},
                     {"currency -2.5", De(Currency(-25000)), S_OK, -2},
                     {"texto -12,5", De(CString("-12,5")), S_OK, -12},
                     {"texto vazio", De(CString("")), S_FALSE, 0},
                 },
                 SHORT{77});
}

TEST(Conversoes, ParaLong)
{
  // 2147483647.5 lies halfway between the largest LONG and 2147483648; the even one is the latter,
  // hence the overflow. The scaled -21474836480000 divided by 10000 is exactly the smallest LONG
  // and must be accepted. Thousands dots may repeat: "1.234.567,89" is 1234567.89 and rounds to
  // 1234568.
  Confere<LONG>({
                    {"byte 7", De(BYTE{7}), S_OK, 7},
                    {"short -5", De(SHORT{-5}), S_OK, -5},
                    {"word 65535 lido como -1", De(WORD{65535}), S_OK, -1},
                    {"float 1.5", De(1.5f), S_OK, 2},
                    {"double -2.5", De(-2.5), S_OK, -2},
                    {"double 2147483647.5 arredonda para fora", De(2147483647.5), DISP_E_OVERFLOW},
                    {"cy maximo", De(CyDe(MAXIMO)), DISP_E_OVERFLOW},
                    {"cy -2147483648", De(CyDe(-21474836480000)), S_OK, std::numeric_limits<LONG>::min()},
                    {"currency 0.5", De(Currency(5000)), S_OK, 0},
                    {"texto 1,5", De(CString("1,5")), S_OK, 2},
                    {"texto 1.234.567,89", De(CString("1.234.567,89")), S_OK, 1234568},
                },
                LONG{77});
}

TEST(Conversoes, ParaFloat)
{
  // Loss of precision is not an error, only loss of range is. 16777217 is 2^24 + 1, which a float
  // cannot hold, so it lands on 16777216 with S_OK, whereas 1e39 is beyond the largest float.
  // WORD{40000} is read as signed: 40000 - 65536 = -25536.
  Confere<float>({
                     {"byte 7", De(BYTE{7}), S_OK, 7.0f},
                     {"short -3", De(SHORT{-3}), S_OK, -3.0f},
                     {"word 40000 lido como -25536", De(WORD{40000}), S_OK, -25536.0f},
                     {"long 16777217", De(LONG{16777217}), S_OK, 16777216.0f},
                     {"double 0.1", De(0.1), S_OK, 0.1f},
                     {"double 1e39", De(1e39), DISP_E_OVERFLOW},
                     {"cy 1.25", De(CyDe(12500)), S_OK, 1.25f},
                     {"currency -0.5", De(Currency(-5000)), S_OK, -0.5f},
                     {"texto 0,25", De(CString("0,25")), S_OK, 0.25f},
                 },
                 77.0f);
}

TEST(Conversoes, ParaDouble)
{
  // EXPECT_EQ compares doubles exactly, so a scaled amount must come out as the very double the
  // literal denotes. A widened float keeps its own rounding error, which is why that row expects
  // static_cast<double>(0.1f) and not 0.1.
  Confere<double>({
                      {"byte 255", De(BYTE{255}), S_OK, 255.0},
                      {"short -32768", De(SHORT{-32768}), S_OK, -32768.0},
                      {"word 40000 lido como -25536", De(WORD{40000}), S_OK, -25536.0},
                      {"long 2147483647", De(LONG{2147483647}), S_OK, 2147483647.0},
                      {"float 0.1", De(0.1f), S_OK, static_cast<double>(0.1f)},
                      {"cy 1.2345", De(CyDe(12345)), S_OK, 1.2345},
                      {"currency -0.0077", De(Currency(-77)), S_OK, -0.0077},
                      {"texto -0,05", De(CString("-0,05")), S_OK, -0.05},
                  },
                  77.0);
}

TEST(Conversoes, ParaCY)
{
  // Expected values are scaled by 10000, and the rounding happens after scaling: 0.03125 gives
  // 312.5 and goes to 312, 0.09375 gives 937.5 and goes to 938. A currency source is already
  // scaled, so its -77 passes through unchanged.
  Confere<CY>({
                  {"byte 5", De(BYTE{5}), S_OK, 50000},
                  {"short -3", De(SHORT{-3}), S_OK, -30000},
                  {"word 65535 lido como -1", De(WORD{65535}), S_OK, -10000},
                  {"long 100000", De(LONG{100000}), S_OK, 1000000000},
                  {"float 0.5", De(0.5f), S_OK, 5000},
                  {"double 1.23456789", De(1.23456789), S_OK, 12346},
                  {"double 0.03125 vai ao par", De(0.03125), S_OK, 312},
                  {"double 0.09375 vai ao par", De(0.09375), S_OK, 938},
                  {"double 1e300", De(1e300), DISP_E_OVERFLOW},
                  {"currency", De(Currency(-77)), S_OK, -77},
              },
              CyDe(777));
}

TEST(Conversoes, ParaCurrency)
{
  // Integer sources do not share one scale here. SHORT and WORD count whole units, so SHORT{5}
  // becomes 50000, but BYTE and LONG are taken as ten-thousandths already, so BYTE{5} stays 5,
  // unlike in the CY table. LONG{-1} is widened without its sign to 4294967295. Swapping the
  // integer type of a source can therefore change the amount by a factor of 10000.
  Confere<CQVCurrency>({
                           {"byte 5 em decimos de milesimo", De(BYTE{5}), S_OK, 5},
                           {"short 5", De(SHORT{5}), S_OK, 50000},
                           {"word 65535 lido como -1", De(WORD{65535}), S_OK, -10000},
                           {"long 5 em decimos de milesimo", De(LONG{5}), S_OK, 5},
                           {"long -1 lido sem sinal", De(LONG{-1}), S_OK, 4294967295},
                           {"float 0.25", De(0.25f), S_OK, 2500},
                           {"double 1.23456789", De(1.23456789), S_OK, 12346},
                           {"double 1e300", De(1e300), DISP_E_OVERFLOW},
                           {"cy", De(CyDe(-123)), S_OK, -123},
                           {"texto 1,5", De(CString("1,5")), S_OK, 15000},
                           {"texto grande demais", De(CString("9999999999999999999")), DISP_E_OVERFLOW},
                       },
                       Currency(777));
}

TEST(Conversoes, ParaString)
{
  // Floating-point text uses a dot and currency text a comma. A WORD prints unsigned here,
  // although the numeric targets read it as signed. A float is widened first, so 0.1f shows its
  // error within 15 significant digits. Whole doubles gain ".00", while 1234.5 keeps its single
  // decimal.
  Confere<CString>({
                       {"short -123", De(SHORT{-123}), S_OK, "-123"},
                       {"word 65535 sem sinal", De(WORD{65535}), S_OK, "65535"},
                       {"long minimo", De(std::numeric_limits<LONG>::min()), S_OK, "-2147483648"},
                       {"float 0.5", De(0.5f), S_OK, "0.5"},
                       {"float 0.1 com os digitos do float", De(0.1f), S_OK, "0.100000001490116"},
                       {"double inteiro ganha 00", De(12.0), S_OK, "12.00"},
                       {"double inteiro negativo", De(-3.0), S_OK, "-3.00"},
                       {"double 1234.5", De(1234.5), S_OK, "1234.5"},
                       {"double 0.1", De(0.1), S_OK, "0.1"},
                       {"cy", De(CyDe(12345000)), S_OK, "1234,50"},
                       {"currency", De(Currency(-500)), S_OK, "-0,05"},
                   },
                   CString("marca"));
}

TEST(Conversoes, ParaWord)
{
  // The target range is 0 to 65535, so LONG{-1} overflows instead of wrapping. 65535.4 rounds back
  // into range, and the ties 6.5 and 7.5 go to 6 and 8.
  Confere<WORD>({
                    {"byte 7", De(BYTE{7}), S_OK, 7},
                    {"long 65535", De(LONG{65535}), S_OK, 65535},
                    {"long 65536", De(LONG{65536}), DISP_E_OVERFLOW},
                    {"long -1", De(LONG{-1}), DISP_E_OVERFLOW},
                    {"float 2.5", De(2.5f), S_OK, 2},
                    {"double 65535.4", De(65535.4), S_OK, 65535},
                    {"cy 6.5", De(CyDe(65000)), S_OK, 6},
                    {"currency 7.5", De(Currency(75000)), S_OK, 8},
                },
                WORD{77});
}

TEST(Conversoes, TextoParaCY)
{
  // With a comma present, dots are thousands marks; a lone dot separates the decimals. When commas
  // repeat, the last one decides, so "1,2,5" is 12.5. A minus sign counts wherever it stands, and
  // the digits around it join: "1-0" is -10. Decimals past the fourth are cut, not rounded, so
  // "0,12345" gives 1234. Reading stops after 25 characters, which leaves 24 zeros and a 1 in the
  // long row. The scaled integer reaches one step further below zero, hence ",5808" fits only with
  // a minus.
  Confere<CY>({
                  {"milhar e virgula", De(CString("1.234,56")), S_OK, 12345600},
                  {"negativo", De(CString("-12,5")), S_OK, -125000},
                  {"inteiro", De(CString("12")), S_OK, 120000},
                  {"ponto sozinho separa as casas", De(CString("1.5")), S_OK, 15000},
                  {"vazio", De(CString("")), S_FALSE, 0},
                  {"sem algarismos", De(CString("abc")), S_FALSE, 0},
                  {"quinta casa cortada", De(CString("0,12345")), S_OK, 1234},
                  {"sinal no meio", De(CString("1-0")), S_OK, -100000},
                  {"sinal no fim", De(CString("12,50-")), S_OK, -125000},
                  {"simbolo de moeda", De(CString("R$ 1.234,56")), S_OK, 12345600},
                  {"a ultima virgula decide", De(CString("1,2,5")), S_OK, 125000},
                  {"so os primeiros 25 caracteres", De(CString("00000000000000000000000012")), S_OK, 10000},
                  {"maximo", De(CString("922337203685477,5807")), S_OK, MAXIMO},
                  {"minimo", De(CString("-922337203685477,5808")), S_OK, MINIMO},
                  {"alem do maximo", De(CString("922337203685477,5808")), DISP_E_OVERFLOW},
              },
              CyDe(777));
}

// The decimals were counted as characters, so "1,5 " read as 0.15.
TEST(Conversoes, TextoComBrancoAposAsCasasNaoDeslocaOValor)
{
  // Only digits after the separator may set the scale. In "12,50 R$" the three trailing characters
  // must leave the value at 12.5, which is 125000 scaled.
  Confere<CY>({
                  {"branco depois", De(CString("1,5 ")), S_OK, 15000},
                  {"simbolo depois", De(CString("12,50 R$")), S_OK, 125000},
              },
              CyDe(777));
}

TEST(Conversoes, CYParaTexto)
{
  // At least two decimals are written and zeros beyond the second are dropped: 10 is 0.0010 and
  // prints as "0,001", 20000 prints as "2,00". For -500 the whole part is zero and carries no
  // sign, so the minus has to come from the amount itself. MINIMO has no positive counterpart in
  // 64 bits, so a plain negation would not do for the last row.
  Confere<CString>({
                       {"uma casa ganha zero", De(CyDe(12345000)), S_OK, "1234,50"},
                       {"negativo abaixo de um", De(CyDe(-500)), S_OK, "-0,05"},
                       {"quatro casas", De(CyDe(12345)), S_OK, "1,2345"},
                       {"tres casas", De(CyDe(10)), S_OK, "0,001"},
                       {"menor negativo", De(CyDe(-1)), S_OK, "-0,0001"},
                       {"zero", De(CyDe(0)), S_OK, "0,00"},
                       {"inteiro", De(CyDe(20000)), S_OK, "2,00"},
                       {"sem separador de milhar", De(CyDe(12345671000)), S_OK, "1234567,10"},
                       {"maximo", De(CyDe(MAXIMO)), S_OK, "922337203685477,5807"},
                       {"minimo", De(CyDe(MINIMO)), S_OK, "-922337203685477,5808"},
                   },
                   CString("marca"));
}

}  // namespace
