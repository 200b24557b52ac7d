/*
 * Checks the Var* conversions between integers, reals and CY, plus CY multiplication, one table of
 * rows per destination type. A row holds a ready-bound call, the HRESULT it must return and the
 * value it must leave. Verifica runs the rows, each on a destination freshly filled with a mark,
 * so one comparison covers both a converted value and a target left alone after overflow. CY
 * amounts are written as decimal text and turned into ten-thousandths at compile time. Null
 * destinations go through a table of their own, since Verifica passes a real one.
 */
#include <cfloat>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "com/OleAuto.h"

namespace {

// Used only as an input. As an expected value it could not work, since EXPECT_EQ on NaN fails even
// against another NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinito = std::numeric_limits<double>::infinity();
// Raw 64-bit limits, already in ten-thousandths: the largest reads as 922337203685477,5807. They
// go straight to CyDe, without Dm.
constexpr LONGLONG kMaiorCy = std::numeric_limits<LONGLONG>::max();
constexpr LONGLONG kMenorCy = std::numeric_limits<LONGLONG>::min();

// An amount as it reads, in ten-thousandths: Dm("-1,2346") is -12346.
consteval LONGLONG Dm(const char* texto)
{
  // The bool doubles as an offset: adding it to the pointer in the loop header skips the sign when
  // there is one.
  const bool negativo = *texto == '-';
  LONGLONG valor = 0;
  // -1 means no comma seen yet; from the comma on, it counts decimals.
  int casas = -1;
  for (texto += negativo; *texto != '\0'; ++texto) {
    if (*texto == ',') {
      casas = 0;
      continue;
    }
    valor = valor * 10 + (*texto - '0');
    // Adds one only once the comma has set casas to 0, so integer digits are not counted as
    // decimals.
    casas += casas >= 0;
  }
  // Pads to four decimals: "2,5" arrives as 25 with one decimal and is multiplied by ten three
  // times, giving 25000. Text without a comma gets all four steps. Texts must have at most four
  // decimals, because extra digits are not cut off.
  for (casas = casas < 0 ? 0 : casas; casas < 4; ++casas)
    valor *= 10;
  // The digits accumulate as a positive number, so the smallest LONGLONG cannot be spelled here:
  // its magnitude overflows, which stops compilation in a consteval function. Rows that need it
  // use kMenorCy.
  return negativo ? -valor : valor;
}

// Values compared as numbers; a CY by its 64 bits.
LONGLONG Bruto(CY valor) { return valor.int64; }
// Passes every other type through unchanged. For a CY argument, overload resolution prefers the
// non-template version above.
template <class T>
T Bruto(T valor)
{
  return valor;
}
// The type in which results are compared: LONGLONG when T is CY, otherwise T itself. It lets a CY
// row state its expected value directly as Dm(...).
template <class T>
using Valor = decltype(Bruto(std::declval<T>()));

// The target starts with this mark, so a row can show it was not written.
template <class T>
T Marca()
{
  // The integer mark is cut to the width of T, so a BYTE gets 0x5A (90) and a SHORT 0x5A5A
  // (23130). A row that expects success must not expect the mark itself, or a missing write would
  // pass unnoticed.
  if constexpr (std::is_same_v<T, CY>)
    return CyDe(0x5A5A5A5A5A5A5A5A);
  else if constexpr (std::is_floating_point_v<T>)
    return T(-7777);
  else
    return static_cast<T>(0x5A5A5A5A);
}

// Names the empty optional, so overflow rows say what is expected of the target.
constexpr std::nullopt_t kIntocado = std::nullopt;

// One table row. The call has its source bound already and lacks only the destination, so rows
// with different source types can share a table.
template <class T>
struct Caso {
  // Shown by SCOPED_TRACE when the row fails, which is the only way to tell rows of one loop
  // apart.
  const char* nome;
  std::function<HRESULT(T*)> chamada;
  HRESULT hr;
  std::optional<Valor<T>> esperado;  // kIntocado: the target keeps its mark
};

// Origem is deduced from the function pointer alone; type_identity_t keeps the second argument out
// of deduction. Without it, Chama(VarUI1FromI2, 255) would deduce both SHORT and int and fail to
// compile. With it, the literal converts to the source type.
template <class Origem, class T>
std::function<HRESULT(T*)> Chama(HRESULT (*funcao)(Origem, T*), std::type_identity_t<Origem> origem)
{
  // Captures by value, because the callable is stored in the table and runs after Chama has
  // returned.
  return [funcao, origem](T* destino) { return funcao(origem, destino); };
}

// T cannot be deduced from a braced list, so callers name it, as in Verifica<LONG>({...}).
template <class T>
void Verifica(const std::vector<Caso<T>>& casos)
{
  for (const Caso<T>& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Marked anew for each row, so a value written by one row cannot satisfy the next.
    T destino = Marca<T>();
    // EXPECT rather than ASSERT, so a failing row does not stop the rows after it.
    EXPECT_EQ(caso.chamada(&destino), caso.hr);
    // An empty esperado falls back to the mark, which turns "not written" into an ordinary
    // equality. Reals are compared exactly too, with no tolerance.
    EXPECT_EQ(Bruto(destino), caso.esperado.value_or(Bruto(Marca<T>())));
  }
}

// Rounding comes before the range check, so an input slightly outside the range may still fit. At
// the top edge a tie goes the other way: the largest value is odd, so the half above it rounds up
// to an even number that does not fit.
TEST(VarConversao, ReaisParaInteirosArredondamMeioParaParETransbordamSemEscrever)
{
  // 0.49999999999999994 catches rounding done by adding 0.5 and flooring, as that sum becomes 1.0
  // in double. 2147483647.5 ties to 2147483648 and overflows, while -2147483648.5 ties back to the
  // even minimum. The minimum is written as -2147483647 - 1 because 2147483648 does not fit a
  // 32-bit int.
  Verifica<LONG>({
      {"2.5 empata e vai ao par", Chama(VarI4FromR8, 2.5), S_OK, 2},
      {"3.5 empata e vai ao par", Chama(VarI4FromR8, 3.5), S_OK, 4},
      {"-2.5 empata e vai ao par", Chama(VarI4FromR8, -2.5), S_OK, -2},
      {"logo acima da metade sobe", Chama(VarI4FromR8, 2.5000000000000004), S_OK, 3},
      {"logo abaixo da metade desce", Chama(VarI4FromR8, 0.49999999999999994), S_OK, 0},
      {"maior que cabe", Chama(VarI4FromR8, 2147483647.4), S_OK, 2147483647},
      {"metade acima do maior transborda", Chama(VarI4FromR8, 2147483647.5), DISP_E_OVERFLOW, kIntocado},
      {"metade abaixo do menor vai ao par e cabe", Chama(VarI4FromR8, -2147483648.5), S_OK, -2147483647 - 1},
      {"abaixo do menor transborda", Chama(VarI4FromR8, -2147483648.6), DISP_E_OVERFLOW, kIntocado},
      {"NaN transborda", Chama(VarI4FromR8, kNaN), DISP_E_OVERFLOW, kIntocado},
      {"infinito transborda", Chama(VarI4FromR8, kInfinito), DISP_E_OVERFLOW, kIntocado},
      {"menos infinito transborda", Chama(VarI4FromR8, -kInfinito), DISP_E_OVERFLOW, kIntocado},
      {"float empata", Chama(VarI4FromR4, 2.5f), S_OK, 2},
      {"float grande transborda", Chama(VarI4FromR4, 1e10f), DISP_E_OVERFLOW, kIntocado},
  });
  // -32768.5 lies between -32769 and -32768 and takes the even one, which fits; 32767.5 takes
  // 32768, which does not.
  Verifica<SHORT>({
      {"32766.5 vai ao par", Chama(VarI2FromR8, 32766.5), S_OK, 32766},
      {"32767.5 vai a 32768 e transborda", Chama(VarI2FromR8, 32767.5), DISP_E_OVERFLOW, kIntocado},
      {"-32768.5 vai ao par e cabe", Chama(VarI2FromR8, -32768.5), S_OK, -32768},
      {"-32769 transborda", Chama(VarI2FromR8, -32769.0), DISP_E_OVERFLOW, kIntocado},
      {"float -1.5 vai a -2", Chama(VarI2FromR4, -1.5f), S_OK, -2},
  });
  // For an unsigned target, a negative input passes only if it rounds to zero: -0.5 ties to 0, but
  // -0.51 becomes -1 and overflows.
  Verifica<BYTE>({
      {"254.5 vai ao par", Chama(VarUI1FromR8, 254.5), S_OK, 254},
      {"255.5 vai a 256 e transborda", Chama(VarUI1FromR8, 255.5), DISP_E_OVERFLOW, kIntocado},
      {"-0.5 vai a zero", Chama(VarUI1FromR8, -0.5), S_OK, 0},
      {"-0.51 transborda", Chama(VarUI1FromR8, -0.51), DISP_E_OVERFLOW, kIntocado},
      {"float 1.5 vai a 2", Chama(VarUI1FromR4, 1.5f), S_OK, 2},
  });
  Verifica<USHORT>({
      {"65534.5 vai ao par", Chama(VarUI2FromR8, 65534.5), S_OK, 65534},
      {"65535.5 transborda", Chama(VarUI2FromR8, 65535.5), DISP_E_OVERFLOW, kIntocado},
      {"-1 transborda", Chama(VarUI2FromR8, -1.0), DISP_E_OVERFLOW, kIntocado},
      {"float NaN transborda", Chama(VarUI2FromR4, std::numeric_limits<float>::quiet_NaN()), DISP_E_OVERFLOW,
       kIntocado},
  });
}

// Nothing is rounded here; what matters is that a value out of range is reported instead of losing
// its high bits.
TEST(VarConversao, InteirosParaInteirosTransbordamForaDaFaixa)
{
  // Plain truncation would give believable wrong values: 256 would become 0, 300 would become 44
  // and -1 would become 255.
  Verifica<BYTE>({
      {"I2 255", Chama(VarUI1FromI2, 255), S_OK, 255},
      {"I2 256", Chama(VarUI1FromI2, 256), DISP_E_OVERFLOW, kIntocado},
      {"I2 -1", Chama(VarUI1FromI2, -1), DISP_E_OVERFLOW, kIntocado},
      {"I4 300", Chama(VarUI1FromI4, 300), DISP_E_OVERFLOW, kIntocado},
  });
  // Cut to 16 bits, 32768 would turn into -32768 and -32769 into 32767, so both sides of the range
  // are tried.
  Verifica<SHORT>({
      {"UI1 255", Chama(VarI2FromUI1, 255), S_OK, 255},
      {"I4 -32768", Chama(VarI2FromI4, -32768), S_OK, -32768},
      {"I4 32768", Chama(VarI2FromI4, 32768), DISP_E_OVERFLOW, kIntocado},
      {"I4 -32769", Chama(VarI2FromI4, -32769), DISP_E_OVERFLOW, kIntocado},
  });
  Verifica<USHORT>({
      {"UI1 200", Chama(VarUI2FromUI1, 200), S_OK, 200},
      {"I4 65535", Chama(VarUI2FromI4, 65535), S_OK, 65535},
      {"I4 65536", Chama(VarUI2FromI4, 65536), DISP_E_OVERFLOW, kIntocado},
      {"I4 -1", Chama(VarUI2FromI4, -1), DISP_E_OVERFLOW, kIntocado},
  });
  // Widening always fits, but signedness must survive: byte 255 must not turn into -1, nor -32768
  // into 32768.
  Verifica<LONG>({
      {"UI1 255", Chama(VarI4FromUI1, 255), S_OK, 255},
      {"I2 -32768", Chama(VarI4FromI2, -32768), S_OK, -32768},
  });
}

// A CY holds ten-thousandths, so a tie is a remainder of exactly 5000. -3,5 is -35000: quotient
// -3, remainder -5000, and the odd quotient moves away from zero to -4.
TEST(VarConversao, CyParaInteirosArredondaAsQuatroCasasMeioParaPar)
{
  // One ten-thousandth decides at the edge: 2147483647,4999 rounds down and fits, 2147483647,5
  // ties to 2147483648 and overflows. The extreme CYs are near 922 trillion units, far beyond a
  // LONG.
  Verifica<LONG>({
      {"2,5 vai ao par", Chama(VarI4FromCy, CyDe(Dm("2,5"))), S_OK, 2},
      {"3,5 vai ao par", Chama(VarI4FromCy, CyDe(Dm("3,5"))), S_OK, 4},
      {"-2,5 vai ao par", Chama(VarI4FromCy, CyDe(Dm("-2,5"))), S_OK, -2},
      {"-3,5 vai ao par", Chama(VarI4FromCy, CyDe(Dm("-3,5"))), S_OK, -4},
      {"2,5001 sobe", Chama(VarI4FromCy, CyDe(Dm("2,5001"))), S_OK, 3},
      {"1,4999 desce", Chama(VarI4FromCy, CyDe(Dm("1,4999"))), S_OK, 1},
      {"-0,5001 desce", Chama(VarI4FromCy, CyDe(Dm("-0,5001"))), S_OK, -1},
      {"2147483647,4999 cabe", Chama(VarI4FromCy, CyDe(Dm("2147483647,4999"))), S_OK, 2147483647},
      {"2147483647,5 vai ao par e transborda", Chama(VarI4FromCy, CyDe(Dm("2147483647,5"))), DISP_E_OVERFLOW,
       kIntocado},
      {"-2147483648,5 vai ao par e cabe", Chama(VarI4FromCy, CyDe(Dm("-2147483648,5"))), S_OK, -2147483647 - 1},
      {"maior CY transborda", Chama(VarI4FromCy, CyDe(kMaiorCy)), DISP_E_OVERFLOW, kIntocado},
      {"menor CY transborda", Chama(VarI4FromCy, CyDe(kMenorCy)), DISP_E_OVERFLOW, kIntocado},
  });
  // -0,5 ties to zero and fits, while -0,5001 is past the half and becomes -1.
  Verifica<BYTE>({
      {"255,4999 cabe", Chama(VarUI1FromCy, CyDe(Dm("255,4999"))), S_OK, 255},
      {"255,5 transborda", Chama(VarUI1FromCy, CyDe(Dm("255,5"))), DISP_E_OVERFLOW, kIntocado},
      {"-0,5 vai a zero", Chama(VarUI1FromCy, CyDe(Dm("-0,5"))), S_OK, 0},
      {"-0,5001 transborda", Chama(VarUI1FromCy, CyDe(Dm("-0,5001"))), DISP_E_OVERFLOW, kIntocado},
  });
  Verifica<SHORT>({
      {"-32768,5 cabe", Chama(VarI2FromCy, CyDe(Dm("-32768,5"))), S_OK, -32768},
      {"32767,5 transborda", Chama(VarI2FromCy, CyDe(Dm("32767,5"))), DISP_E_OVERFLOW, kIntocado},
  });
  Verifica<USHORT>({
      {"65534,5 vai ao par", Chama(VarUI2FromCy, CyDe(Dm("65534,5"))), S_OK, 65534},
      {"65535,5 transborda", Chama(VarUI2FromCy, CyDe(Dm("65535,5"))), DISP_E_OVERFLOW, kIntocado},
  });
}

// The tie is judged on the double product by 10000, not on the decimal text, so inputs that look
// like halves can land on either side. The scaled values, not the literals, explain the expected
// results.
TEST(VarConversao, ReaisParaCyArredondamOProdutoPorDezMilMeioParaPar)
{
  // 922337203685477.5807 has no exact double; scaled, it comes to 2^63, one past the largest CY,
  // hence the overflow. 9e14 scales to 9e18 and still fits. Integer sources need no rounding and
  // cannot overflow: even the largest LONG gives only about 2.1e13 ten-thousandths.
  Verifica<CY>({
      {"1.23456789", Chama(VarCyFromR8, 1.23456789), S_OK, Dm("1,2346")},
      {"-1.23456789", Chama(VarCyFromR8, -1.23456789), S_OK, Dm("-1,2346")},
      {"0.00001 vai a zero", Chama(VarCyFromR8, 0.00001), S_OK, 0},
      // 0.00005 is stored a little above; scaled, it is exactly 0.5.
      {"0.00005 empata e vai a zero", Chama(VarCyFromR8, 0.00005), S_OK, 0},
      {"-0.00005 empata e vai a zero", Chama(VarCyFromR8, -0.00005), S_OK, 0},
      // 0.00015 is stored a little below; scaled, it stays below 1.5.
      {"0.00015 escala abaixo da metade e desce", Chama(VarCyFromR8, 0.00015), S_OK, Dm("0,0001")},
      {"0.00025 empata e vai ao par", Chama(VarCyFromR8, 0.00025), S_OK, Dm("0,0002")},
      {"0.00035 empata e vai ao par", Chama(VarCyFromR8, 0.00035), S_OK, Dm("0,0004")},
      {"2.00005 escala a 20000.5 e vai ao par", Chama(VarCyFromR8, 2.00005), S_OK, Dm("2")},
      {"1.00005 escala acima da metade e sobe", Chama(VarCyFromR8, 1.00005), S_OK, Dm("1,0001")},
      {"0.1", Chama(VarCyFromR8, 0.1), S_OK, Dm("0,1")},
      {"9e14 cabe", Chama(VarCyFromR8, 9e14), S_OK, Dm("900000000000000")},
      {"-9e14 cabe", Chama(VarCyFromR8, -9e14), S_OK, Dm("-900000000000000")},
      {"acima do maior CY transborda", Chama(VarCyFromR8, 922337203685477.5807), DISP_E_OVERFLOW, kIntocado},
      {"abaixo do menor CY transborda", Chama(VarCyFromR8, -922337203685478.0), DISP_E_OVERFLOW, kIntocado},
      {"NaN transborda", Chama(VarCyFromR8, kNaN), DISP_E_OVERFLOW, kIntocado},
      {"infinito transborda", Chama(VarCyFromR8, kInfinito), DISP_E_OVERFLOW, kIntocado},
      {"float 0.1 (0.100000001...)", Chama(VarCyFromR4, 0.1f), S_OK, Dm("0,1")},
      {"float 2.5", Chama(VarCyFromR4, 2.5f), S_OK, Dm("2,5")},
      {"float grande transborda", Chama(VarCyFromR4, 1e20f), DISP_E_OVERFLOW, kIntocado},
      {"UI1 5 e 5 unidades", Chama(VarCyFromUI1, 5), S_OK, Dm("5")},
      {"I2 -32768", Chama(VarCyFromI2, -32768), S_OK, Dm("-32768")},
      {"I4 menor", Chama(VarCyFromI4, -2147483647 - 1), S_OK, Dm("-2147483648")},
      {"I4 maior", Chama(VarCyFromI4, 2147483647), S_OK, Dm("2147483647")},
  });
}

TEST(VarConversao, ParaReaisExatosOndeCabem)
{
  // 1,2345 must equal the literal 1.2345 exactly, which one correctly rounded division of 12345 by
  // 10000 gives. The largest CY becomes the same double that the table above rejects, so it does
  // not survive a round trip. Widening 0.1f keeps the float's own value, not 0.1.
  Verifica<double>({
      {"CY 1,2345", Chama(VarR8FromCy, CyDe(Dm("1,2345"))), S_OK, 1.2345},
      {"CY -0,0001", Chama(VarR8FromCy, CyDe(Dm("-0,0001"))), S_OK, -0.0001},
      {"maior CY", Chama(VarR8FromCy, CyDe(kMaiorCy)), S_OK, 922337203685477.5807},
      {"float 0.1 inteiro", Chama(VarR8FromR4, 0.1f), S_OK, 0.100000001490116119384765625},
      {"I4 menor", Chama(VarR8FromI4, -2147483647 - 1), S_OK, -2147483648.0},
      {"I2 -1", Chama(VarR8FromI2, -1), S_OK, -1.0},
      {"UI1 255", Chama(VarR8FromUI1, 255), S_OK, 255.0},
  });
  // Losing precision is still S_OK; only magnitude, NaN or infinity fails. Above 2^24 floats are
  // two apart, so 16777217 and 16777219 are both ties, resolved to the even significand: 16777216
  // and 16777220.
  Verifica<float>({
      {"I4 16777217 vai ao float mais proximo", Chama(VarR4FromI4, 16777217), S_OK, 16777216.0f},
      {"I4 16777219 empata e vai ao par", Chama(VarR4FromI4, 16777219), S_OK, 16777220.0f},
      {"R8 0.1", Chama(VarR4FromR8, 0.1), S_OK, 0.1f},
      {"R8 maior float", Chama(VarR4FromR8, double{FLT_MAX}), S_OK, FLT_MAX},
      {"R8 1e39 transborda", Chama(VarR4FromR8, 1e39), DISP_E_OVERFLOW, kIntocado},
      {"R8 -1e39 transborda", Chama(VarR4FromR8, -1e39), DISP_E_OVERFLOW, kIntocado},
      {"R8 NaN transborda", Chama(VarR4FromR8, kNaN), DISP_E_OVERFLOW, kIntocado},
      {"R8 infinito transborda", Chama(VarR4FromR8, kInfinito), DISP_E_OVERFLOW, kIntocado},
      {"CY 1,5", Chama(VarR4FromCy, CyDe(Dm("1,5"))), S_OK, 1.5f},
      {"I2 -32768", Chama(VarR4FromI2, -32768), S_OK, -32768.0f},
      {"UI1 255", Chama(VarR4FromUI1, 255), S_OK, 255.0f},
  });
}

// Chama binds a single source, so multiplication needs its own binder. Operands come as raw
// ten-thousandths, which lets rows mix Dm(...) with the 64-bit limits.
std::function<HRESULT(CY*)> Multiplica(LONGLONG esquerdo, LONGLONG direito)
{
  return [esquerdo, direito](CY* resultado) { return VarCyMul(CyDe(esquerdo), CyDe(direito), resultado); };
}

TEST(VarConversao, VarCyMulArredondaOProdutoExatoAQuatroCasasMeioParaPar)
{
  // Raw operands multiply to a scale of 10^8, so the product is divided by 10000 and rounded once.
  // 12345 x 12345 is 152399025, or 15239.9025 ten-thousandths, which rounds to 15240, that is
  // 1,524. The smallest CY times -1 would be one past the largest, so it overflows.
  Verifica<CY>({
      {"1,5 x 2", Multiplica(Dm("1,5"), Dm("2")), S_OK, Dm("3")},
      {"1,2345 x 1,2345 = 1,52399025", Multiplica(Dm("1,2345"), Dm("1,2345")), S_OK, Dm("1,524")},
      {"0,0001 x 0,5 empata e vai a zero", Multiplica(Dm("0,0001"), Dm("0,5")), S_OK, 0},
      {"0,0003 x 0,5 empata e vai ao par", Multiplica(Dm("0,0003"), Dm("0,5")), S_OK, Dm("0,0002")},
      {"0,0001 x 1,5 empata e vai ao par", Multiplica(Dm("0,0001"), Dm("1,5")), S_OK, Dm("0,0002")},
      {"-0,0003 x 0,5 empata e vai ao par", Multiplica(Dm("-0,0003"), Dm("0,5")), S_OK, Dm("-0,0002")},
      {"-0,0001 x 0,5 vai a zero", Multiplica(Dm("-0,0001"), Dm("0,5")), S_OK, 0},
      {"-0,0001 x -0,7 sobe", Multiplica(Dm("-0,0001"), Dm("-0,7")), S_OK, Dm("0,0001")},
      // The raw product of the two 64-bit values needs 128 bits.
      {"maior CY x 1", Multiplica(kMaiorCy, Dm("1")), S_OK, kMaiorCy},
      {"menor CY x 1", Multiplica(kMenorCy, Dm("1")), S_OK, kMenorCy},
      {"menor CY x -1 transborda", Multiplica(kMenorCy, Dm("-1")), DISP_E_OVERFLOW, kIntocado},
      {"metade do maior x 2 transborda", Multiplica(Dm("461168601842739"), Dm("2")), DISP_E_OVERFLOW,
       kIntocado},
  });
}

TEST(VarConversao, DestinoNuloERecusadoComoArgumentoInvalido)
{
  // The callables take no argument, so functions with different destination types fit in one
  // table. Each input would convert or multiply without overflow, leaving the null destination as
  // the only reason to fail.
  const struct {
    const char* nome;
    std::function<HRESULT()> chamada;
  } casos[] = {
      {"VarI4FromR8", [] { return VarI4FromR8(1.0, nullptr); }},
      {"VarUI1FromCy", [] { return VarUI1FromCy(CyDe(Dm("1")), nullptr); }},
      {"VarI2FromI4", [] { return VarI2FromI4(1, nullptr); }},
      {"VarR4FromR8", [] { return VarR4FromR8(1.0, nullptr); }},
      {"VarR8FromCy", [] { return VarR8FromCy(CyDe(Dm("1")), nullptr); }},
      {"VarCyFromR8", [] { return VarCyFromR8(1.0, nullptr); }},
      {"VarCyFromI4", [] { return VarCyFromI4(1, nullptr); }},
      {"VarCyMul", [] { return VarCyMul(CyDe(Dm("1")), CyDe(Dm("1")), nullptr); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Expects E_INVALIDARG, distinct from the DISP_E_OVERFLOW used for values that do not fit.
    EXPECT_EQ(caso.chamada(), E_INVALIDARG);
  }
}

}  // namespace
