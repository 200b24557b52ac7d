/*
 * These tests cover CQVCurrencyEx, a currency value with its own number of decimals and rounding
 * mode, and the plain operators on CY and double beneath it. Amounts are written as raw CY
 * integers in ten-thousandths, so 12345 is 1.2345. The class rounds to its decimals whenever a
 * value is stored or a setting changes, while the plain operators keep all four places.
 * Conversions and results that do not fit give 0.
 */
#include "framework/CQVCurrencyEx.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/CurrencyOperadores.h"

namespace {

// The ends of the 64-bit range, about 922 trillion either way once divided by 10000.
constexpr LONGLONG MAXIMO = std::numeric_limits<LONGLONG>::max();
constexpr LONGLONG MINIMO = std::numeric_limits<LONGLONG>::min();

// The settings go in before the value because assignment rounds with those the object already has:
// 12350 with 2 decimals and half up becomes 12400 at that moment.
CQVCurrencyEx Objeto(short casas, int modo, LONGLONG valor)
{
  CQVCurrencyEx objeto;
  objeto.SetCasasDecimais(casas);
  objeto.SetModoArredondamento(modo);
  objeto = CyDe(valor);
  return objeto;
}

TEST(CQVCurrencyEx, ArredondaPorModoECasas)
{
  struct Caso {
    short casas;
    int modo;
    LONGLONG valor;
    LONGLONG esperado;
  };
  // With 0 decimals, half up turns at 4950 and not at 5000, as if cents were rounded first: 2.4950
  // goes to 2.50 and then 3, while 2.4949 goes to 2.49 and then 2. Half to even looks at the whole
  // fraction instead, so 2.5000 gives 2 and 2.5001 gives 3. Unknown modes such as 7 and -1 leave
  // the value alone, as 4 decimals do. MAXIMO ends in 5807, and the next whole above it does not
  // fit, so it falls to the one below.
  const Caso casos[] = {
      {2, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, 12349, 12300},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, 12350, 12400},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, -12350, -12400},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, -12349, -12300},
      {2, CQVCurrencyEx::MODO_TRUNCA, 12399, 12300},
      {2, CQVCurrencyEx::MODO_TRUNCA, -12399, -12300},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 12250, 12200},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 12350, 12400},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 12450, 12400},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 12251, 12300},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 12451, 12500},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_PAR, -12250, -12200},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_PAR, -12350, -12400},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, 24950, 30000},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, 24949, 20000},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, 4950, 10000},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, 4949, 0},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, -4950, -10000},
      {0, CQVCurrencyEx::MODO_TRUNCA, 29999, 20000},
      {0, CQVCurrencyEx::MODO_TRUNCA, -29999, -20000},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 25000, 20000},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 35000, 40000},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_PAR, -25000, -20000},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 25001, 30000},
      {0, 7, 12345, 12345},
      {2, -1, 12345, 12345},
      {4, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, 12345, 12345},
      {4, CQVCurrencyEx::MODO_TRUNCA, -12345, -12345},
      {4, CQVCurrencyEx::MODO_MEIO_PARA_PAR, 12345, 12345},
      // At the ends of the range a rounding away from zero has no room.
      {0, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, MAXIMO, MAXIMO / 10000 * 10000},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, MINIMO, MINIMO / 100 * 100},
      {2, CQVCurrencyEx::MODO_MEIO_PARA_PAR, MINIMO, MINIMO / 100 * 100},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_PAR, MAXIMO, MAXIMO / 10000 * 10000},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.casas << " casas, modo " << caso.modo << ", " << caso.valor);
    EXPECT_EQ(Objeto(caso.casas, caso.modo, caso.valor).GetValorInt64(), caso.esperado);
  }
}

TEST(CQVCurrencyEx, ObjetoPadraoGuardaODoubleConvertidoSemArredondar)
{
  for (const int modo : {CQVCurrencyEx::MODO_MEIO_PARA_CIMA, CQVCurrencyEx::MODO_TRUNCA, CQVCurrencyEx::MODO_MEIO_PARA_PAR}) {
    CQVCurrencyEx valor;
    valor.SetModoArredondamento(modo);
    valor = 1.23456789;
    // 1.23456789 is 12345.6789 ten-thousandths, which the conversion from double takes to the
    // nearest, 12346. The object's mode comes later and has nothing to cut at four decimals, so
    // even truncation gives 12346.
    EXPECT_EQ(valor.GetValorInt64(), 12346) << "modo " << modo;
  }
  const CQVCurrencyEx padrao;
  EXPECT_TRUE(padrao.EhQuatroCasas());
  EXPECT_EQ(padrao.GetModoArredondamento(), CQVCurrencyEx::MODO_TRUNCA);
  EXPECT_EQ(padrao.GetValorInt64(), 0);
}

TEST(CQVCurrencyEx, SetCasasDecimaisEscolheZeroDuasOuQuatro)
{
  // Requests between the supported settings go up, 1 to 2 and 3 to 4; negative or larger ones fall
  // back to 4.
  const std::pair<short, WORD> casos[] = {{0, 0}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {-1, 4}, {9, 4}};
  for (const auto& [pedido, esperado] : casos) {
    CQVCurrencyEx valor;
    valor.SetCasasDecimais(pedido);
    EXPECT_EQ(valor.GetCasasDecimais(), esperado) << pedido;
  }
}

TEST(CQVCurrencyEx, MudarOsAjustesArredondaOValorGuardado)
{
  CQVCurrencyEx valor(CyDe(12399));
  // The default mode truncates, so 1.2399 becomes 1.23. The digits are dropped from the stored
  // value, not just hidden.
  valor.SetDuasCasas();
  EXPECT_EQ(valor.GetValorInt64(), 12300);

  CQVCurrencyEx outro(CyDe(12350));
  // The two flags ask for two decimals and for half-up rounding, taking 1.2350 to 1.24.
  // SetSemCasas then works on that 1.24 and gives 1.
  outro.SetFormato(true, true);
  EXPECT_EQ(outro.GetValorInt64(), 12400);
  EXPECT_TRUE(outro.EhArredondado());
  outro.SetSemCasas();
  EXPECT_EQ(outro.GetValorInt64(), 10000);
}

TEST(CQVCurrencyEx, AtribuicaoMantemCasasEModoDoDestino)
{
  CQVCurrencyEx destino(true, true, CQVCurrencyEx());
  const CQVCurrencyEx origem(CyDe(12350));
  // Only the amount is taken over: the source has four decimals and truncates, yet 1.2350 arrives
  // as 1.24 under the destination's settings.
  destino = origem;
  EXPECT_EQ(destino.GetValorInt64(), 12400);
  EXPECT_TRUE(destino.EhDuasCasas());
  EXPECT_TRUE(destino.EhArredondado());

  // Construction from another object differs from assignment: the copy takes the decimals and the
  // mode as well.
  const CQVCurrencyEx copia(destino);
  EXPECT_TRUE(copia.EhDuasCasas());
  EXPECT_EQ(copia.GetModoArredondamento(), CQVCurrencyEx::MODO_MEIO_PARA_CIMA);

  CQVCurrencyEx deOle(true, CQVCurrencyEx::MODO_TRUNCA, CQVCurrencyEx());
  deOle = COleCurrency(CyDe(-12399));
  EXPECT_EQ(deOle.GetValorInt64(), -12300);
}

TEST(CQVCurrencyEx, OperadoresCompostosArredondamDepois)
{
  CQVCurrencyEx valor(true, CQVCurrencyEx::MODO_TRUNCA, CQVCurrencyEx(CyDe(10000)));
  // Each operator starts from the rounded result of the one before. Here 1.0000 + 0.2399 = 1.2399
  // is cut to 1.23, and the lost 0.0099 does not come back in later steps.
  valor += CyDe(2399);
  EXPECT_EQ(valor.GetValorInt64(), 12300);
  valor -= 0.00999;  // VarCyFromR8 gives 0.0100
  EXPECT_EQ(valor.GetValorInt64(), 12200);
  valor *= CyDe(15000);  // 1.83
  EXPECT_EQ(valor.GetValorInt64(), 18300);
  valor /= CyDe(30000);  // 0.61
  EXPECT_EQ(valor.GetValorInt64(), 6100);
  valor *= 1.5;  // 0.915 → 0.91
  EXPECT_EQ(valor.GetValorInt64(), 9100);
  // The quotient is brought to four places before the cut to two, so a tiny binary error in 0.91 /
  // 0.7 cannot turn 1.30 into 1.29.
  valor /= 0.7;  // 1.3
  EXPECT_EQ(valor.GetValorInt64(), 13000);
  valor += 0.129;  // 1.429 → 1.42
  EXPECT_EQ(valor.GetValorInt64(), 14200);
}

TEST(CQVCurrencyEx, LeituraEmDoubleCentavosEPercentual)
{
  const CQVCurrencyEx valor(CyDe(-12399));
  EXPECT_DOUBLE_EQ(valor.GetDouble(), -1.2399);
  // Cents are cut toward zero, so -1.2399 gives -123 and not -124, mirroring the positive case.
  EXPECT_EQ(valor.GetCentavos(), -123);
  EXPECT_EQ(CQVCurrencyEx(CyDe(12399)).GetCentavos(), 123);

  const CQVCurrencyEx mil(CyDe(10000000));
  // The rate is in hundredths of a percent: 10000 is 100% and 250 is 2.5%, which on 1000.00 gives
  // 25.00. The result is returned and the object keeps its own value, as the last check shows.
  EXPECT_EQ(mil.Percentual(10000).int64, 10000000);
  EXPECT_EQ(mil.Percentual(250).int64, 250000);
  EXPECT_EQ(mil.Percentual(0).int64, 0);
  EXPECT_EQ(mil.GetValorInt64(), 10000000);
}

// A double beyond the CY range left the converted value undefined.
TEST(CQVCurrencyEx, DoubleForaDoIntervaloDaZero)
{
  EXPECT_EQ(CQVCurrencyEx(1e300).GetValorInt64(), 0);
  CQVCurrencyEx valor(CyDe(5));
  valor = -1e300;
  EXPECT_EQ(valor.GetValorInt64(), 0);

  const CQVCurrencyEx duasCasas(true, true, CQVCurrencyEx());
  // Starts at a value that neither conversion can produce, so the 0 below must have been written
  // by the call.
  CY destino = CyDe(777);
  duasCasas.ConverteDouble(1e300, &destino);
  EXPECT_EQ(destino.int64, 0);
  // The object lends its settings to a conversion that ends in another variable: 1.235 becomes
  // 12350, then 12400 with two decimals and half up. The object itself is const.
  duasCasas.ConverteDouble(1.235, &destino);
  EXPECT_EQ(destino.int64, 12400);
}

TEST(CQVCurrencyEx, CalculaCurrencyExAplicaOOperadorEArredondaNoResultado)
{
  struct Caso {
    char operacao;
    LONGLONG esperado;
  };
  // 1.2399 op 0.5001, the result kept with 2 decimals and truncated.
  const Caso casos[] = {{'+', 17400}, {'-', 7300}, {'*', 6200}, {'/', 24700}};
  const CQVCurrencyEx a(CyDe(12399));
  const CQVCurrencyEx b(CyDe(5001));
  for (const Caso& caso : casos) {
    CQVCurrencyEx resultado(true, false, CQVCurrencyEx());
    CalculaCurrencyEx(a, caso.operacao, b, &resultado);
    EXPECT_EQ(resultado.GetValorInt64(), caso.esperado) << caso.operacao;
  }

  CQVCurrencyEx resultado(CyDe(42));
  // An operator outside the four leaves the result untouched, so the 42 stored before is still
  // there.
  CalculaCurrencyEx(a, ',', b, &resultado);
  EXPECT_EQ(resultado.GetValorInt64(), 42);

  // A LONG operand counts whole units, not ten-thousandths: 1.2399 * 3 = 3.7197, and subtracting
  // -2 gives 3.2399. This result object has the default four decimals, so nothing is cut.
  CalculaCurrencyEx(a, '*', LONG{3}, &resultado);
  EXPECT_EQ(resultado.GetValorInt64(), 37197);
  CalculaCurrencyEx(a, '-', LONG{-2}, &resultado);
  EXPECT_EQ(resultado.GetValorInt64(), 32399);
}

TEST(CQVCurrencyEx, FormataComAsCasasDoObjeto)
{
  struct Caso {
    short casas;
    int modo;
    LONGLONG valor;
    const char* esperado;
  };
  // The text uses a dot between thousands and a comma before the decimals. The sign must survive a
  // zero whole part, as in -0,05, and with no decimals the comma goes too. Rounding happens on
  // storing, so -0.5000 half up is already -1 when it is formatted.
  const Caso casos[] = {
      {2, CQVCurrencyEx::MODO_TRUNCA, 12345000, "1.234,50"},
      {0, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, -5000, "-1"},
      {4, CQVCurrencyEx::MODO_TRUNCA, 12345, "1,2345"},
      {2, CQVCurrencyEx::MODO_TRUNCA, 0, "0,00"},
      {2, CQVCurrencyEx::MODO_TRUNCA, 1234567890000, "123.456.789,00"},
      {2, CQVCurrencyEx::MODO_TRUNCA, -500, "-0,05"},
      {0, CQVCurrencyEx::MODO_TRUNCA, 9999999, "999"},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(Objeto(caso.casas, caso.modo, caso.valor).Formata(), CString(caso.esperado)) << caso.valor;
}

// ---- the currency operators on CY and double

TEST(CurrencyOperadores, AritmeticaEntreCY)
{
  struct Caso {
    LONGLONG a;
    char operacao;
    LONGLONG b;
    LONGLONG esperado;
  };
  // Products and quotients are rounded to the nearest ten-thousandth, with ties going to the even
  // one: 0.00025 is 2.5 units and gives 2, 0.00075 is 7.5 and gives 8. Overflow and division by
  // zero both give 0, so a caller cannot tell them from a true zero by the result.
  const Caso casos[] = {
      {12345, '+', -345, 12000},
      {12345, '-', 20000, -7655},
      {12345, '*', 10001, 12346},  // 1.23462345: to the ten-thousandth
      {5, '*', 5000, 2},           // 0.00025: half to even
      {15, '*', 5000, 8},          // 0.00075: half to even
      {10000, '/', 30000, 3333},
      {20000, '/', 30000, 6667},
      {-10000, '/', 40000, -2500},
      {MAXIMO, '*', 20000, 0},  // beyond the range
      {10000, '/', 0, 0},       // division by zero
  };
  for (const Caso& caso : casos) {
    const CY a = CyDe(caso.a);
    const CY b = CyDe(caso.b);
    CY resultado{};
    switch (caso.operacao) {
    case '+': resultado = a + b; break;
    case '-': resultado = a - b; break;
    case '*': resultado = a * b; break;
    case '/': resultado = a / b; break;
    }
    EXPECT_EQ(resultado.int64, caso.esperado) << caso.a << caso.operacao << caso.b;
  }
}

TEST(CurrencyOperadores, AritmeticaComDouble)
{
  const CY umEMeio = CyDe(15000);
  EXPECT_EQ((umEMeio + 0.00004).int64, 15000);  // the double becomes 0 first
  // 0.03125 and 0.09375 are exact in binary, so these are true ties: 312.5 goes down to 312 and
  // 937.5 up to 938. A decimal such as 0.00005 has no exact double and would not test the rule.
  EXPECT_EQ((umEMeio + 0.03125).int64, 15312);  // 312.5 ten-thousandths: half to even
  EXPECT_EQ((umEMeio + 0.09375).int64, 15938);
  EXPECT_EQ((2.25 + umEMeio).int64, 37500);
  EXPECT_EQ((umEMeio - 0.5).int64, 10000);
  EXPECT_EQ((5.0 - umEMeio).int64, 35000);
  EXPECT_EQ((umEMeio * 3.0).int64, 45000);
  EXPECT_EQ((0.5 * umEMeio).int64, 7500);
  EXPECT_EQ((CyDe(625) * 0.5).int64, 312);  // 0.03125: half to even
  EXPECT_EQ((umEMeio / 4.0).int64, 3750);
  EXPECT_EQ((3.0 / umEMeio).int64, 20000);
  EXPECT_EQ((umEMeio * 1e300).int64, 0);
  EXPECT_EQ((umEMeio / 0.0).int64, 0);
  EXPECT_EQ((1.0 / CyDe(0)).int64, 0);
}

TEST(CurrencyOperadores, OperacoesBaseEscrevemNoTerceiro)
{
  const CY a = CyDe(30000);
  const CY b = CyDe(20000);
  const double dois = 2.0;
  // The result starts at 99, which none of the operations yields. Unequal operands also make a
  // swapped order visible in the subtraction and the divisions.
  CY resultado = CyDe(99);
  SomaCurrency(&a, &b, &resultado);
  EXPECT_EQ(resultado.int64, 50000);
  SubtraiCurrency(&a, &b, &resultado);
  EXPECT_EQ(resultado.int64, 10000);
  MultiplicaCurrency(&a, &b, &resultado);
  EXPECT_EQ(resultado.int64, 60000);
  DivideCurrency(&a, &b, &resultado);
  EXPECT_EQ(resultado.int64, 15000);
  MultiplicaCurrencyDouble(&a, &dois, &resultado);
  EXPECT_EQ(resultado.int64, 60000);
  DivideCurrencyDouble(&a, &dois, &resultado);
  EXPECT_EQ(resultado.int64, 15000);
  DivideDoubleCurrency(&dois, &b, &resultado);
  EXPECT_EQ(resultado.int64, 10000);
}

// A failed conversion left the caller's result with whatever was there.
TEST(CurrencyOperadores, ResultadoDeConversaoQueTransbordaEZero)
{
  const CY a = CyDe(MAXIMO);
  const CY b = CyDe(20000);
  const double enorme = 1e300;
  const double zero = 0.0;
  CY resultado = CyDe(99);
  MultiplicaCurrency(&a, &b, &resultado);
  EXPECT_EQ(resultado.int64, 0);
  // Set again before each call; otherwise the 0 of the previous operation would hide one that
  // wrote nothing.
  resultado = CyDe(99);
  MultiplicaCurrencyDouble(&b, &enorme, &resultado);
  EXPECT_EQ(resultado.int64, 0);
  resultado = CyDe(99);
  DivideCurrencyDouble(&b, &zero, &resultado);
  EXPECT_EQ(resultado.int64, 0);
}

TEST(CurrencyOperadores, CompostosEUnarios)
{
  CY valor = CyDe(10000);
  valor += CyDe(5000);
  // In units the value runs 10000, 15000, 12500, 25000, 37500, 12500, 25000, 30000 and 29999. The
  // final CyDe(1) takes away one ten-thousandth, not one whole.
  valor -= 0.25;
  EXPECT_EQ(valor.int64, 12500);
  valor *= CyDe(20000);
  EXPECT_EQ(valor.int64, 25000);
  valor *= 1.5;
  EXPECT_EQ(valor.int64, 37500);
  valor /= CyDe(30000);
  EXPECT_EQ(valor.int64, 12500);
  valor /= 0.5;
  EXPECT_EQ(valor.int64, 25000);
  valor += 0.5;
  valor -= CyDe(1);
  EXPECT_EQ(valor.int64, 29999);

  EXPECT_EQ((-CyDe(5)).int64, -5);
  EXPECT_EQ((+CyDe(-5)).int64, -5);
  // The lowest value has no positive counterpart in 64 bits, so negating it gives the same value
  // back.
  EXPECT_EQ((-CyDe(MINIMO)).int64, MINIMO);
}

TEST(CurrencyOperadores, ComparacoesEntreCY)
{
  // CY splits its 64 bits into an unsigned low half and a signed high half. This one is
  // 2147483648, and a comparison that read the low half as signed would put it below 1. The next,
  // with all bits set, is -1.
  CY metadeBaixaAlta{};  // Lo with its top bit set: above 1, not negative
  metadeBaixaAlta.Lo = 0x80000000u;
  metadeBaixaAlta.Hi = 0;
  CY menosUm{};
  menosUm.Lo = 0xFFFFFFFFu;
  menosUm.Hi = -1;

  EXPECT_TRUE(metadeBaixaAlta > CyDe(1));
  EXPECT_TRUE(menosUm < CyDe(0));
  EXPECT_TRUE(menosUm == CyDe(-1));
  EXPECT_TRUE(CyDe(MINIMO) < CyDe(MAXIMO));
  EXPECT_TRUE(CyDe(3) <= CyDe(3));
  EXPECT_TRUE(CyDe(3) >= CyDe(3));
  EXPECT_TRUE(CyDe(3) != CyDe(4));
  EXPECT_FALSE(CyDe(4) < CyDe(3));
}

TEST(CurrencyOperadores, ComparacoesComDoubleConvertemODoublePrimeiro)
{
  // 0.00001 is a tenth of a unit and converts to 0, so it equals zero and is not greater than it.
  // Differences under half a ten-thousandth are therefore invisible to these operators.
  EXPECT_TRUE(CyDe(0) == 0.00001);
  EXPECT_TRUE(0.00001 == CyDe(0));
  EXPECT_FALSE(CyDe(0) < 0.00001);
  EXPECT_FALSE(CyDe(0) != 0.00001);
  EXPECT_TRUE(CyDe(1) > 0.00004);
  EXPECT_TRUE(0.09375 == CyDe(938));  // half to even
  EXPECT_TRUE(0.03125 == CyDe(312));
  EXPECT_TRUE(1.5 > CyDe(14999));
  EXPECT_TRUE(1.5 >= CyDe(15000));
  EXPECT_TRUE(CyDe(-15000) < -1.4999);
  EXPECT_TRUE(CyDe(-15000) <= -1.5);
  // A double beyond the range compares as 0.
  EXPECT_TRUE(CyDe(0) == 1e300);
  // Follows from the conversion to 0: the smallest positive amount compares as greater than a huge
  // double, so a limit outside the CY range does not work as an upper bound.
  EXPECT_TRUE(CyDe(1) > 1e300);
}

}  // namespace
