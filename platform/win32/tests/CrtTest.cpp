/*
 * Checks text formatting and number conversion against the behaviour of the 32-bit Windows C
 * runtime, which differs from the host library in rounding, exponent width and integer sizes. The
 * format tables go through a variadic helper into CrtFormatV, one table for each kind of argument,
 * because the type passed has to match what the conversion reads. Later tests call _snprintf, the
 * _itoa family and _gcvt on local buffers, often filled with a marker so that untouched bytes can
 * be seen.
 */
#include "win32/Crt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// CrtFormat without the compiler's printf check, which does not know the
// Windows length prefixes ("%I64d", "%ld" of 32 bits).
std::string Formata(const char* formato, ...) {
    va_list argumentos;
    va_start(argumentos, formato);
    std::string texto = CrtFormatV(formato, argumentos);
    // The list is closed before returning, so the text is built first and kept in a variable.
    va_end(argumentos);
    return texto;
}

struct CasoReal {
    const char* formato;
    double valor;
    const char* esperado;
};

class CrtFormatReal : public testing::TestWithParam<CasoReal> {};

// Rounding looks at the exact binary value, not at the decimal digits in the source. Only a true
// tie goes away from zero.
TEST_P(CrtFormatReal, ArredondaOValorBinarioExatoComEmpatesParaLongeDoZero) {
    EXPECT_EQ(Formata(GetParam().formato, GetParam().valor), GetParam().esperado);
}

// 0.125 is exact in binary, so "%.2f" is a real tie and gives 0.13, and 2.5 gives 3 where rounding
// to even would give 2. 2.675 is stored slightly below that decimal and gives 2.67, while 0.05 is
// stored slightly above and gives 0.1. Exponents have at least three digits. "%.2g" of 99.5 rounds
// to 100 first, and its exponent 2 is then no longer below the precision, so it prints 1e+002.
INSTANTIATE_TEST_SUITE_P(Casos, CrtFormatReal, testing::Values(
    CasoReal{"%.2f", 0.125, "0.13"},
    CasoReal{"%.2f", -0.125, "-0.13"},
    CasoReal{"%.2f", 2.675, "2.67"},
    CasoReal{"%.2f", 1.005, "1.00"},
    CasoReal{"%.0f", 0.5, "1"},
    CasoReal{"%.0f", 1.5, "2"},
    CasoReal{"%.0f", 2.5, "3"},
    CasoReal{"%.0f", -2.5, "-3"},
    CasoReal{"%.0f", 0.4, "0"},
    CasoReal{"%.1f", 0.05, "0.1"},
    CasoReal{"%.1f", 0.25, "0.3"},
    CasoReal{"%.3f", 0.0005, "0.001"},
    CasoReal{"%.2f", 0.004, "0.00"},
    CasoReal{"%.2f", 99.995, "100.00"},
    CasoReal{"%.2f", 999.995, "1000.00"},
    CasoReal{"%f", 1234.5, "1234.500000"},
    CasoReal{"%f", 0.0, "0.000000"},
    CasoReal{"%.20f", 0.1, "0.10000000000000000555"},
    CasoReal{"%.0f", 1e20, "100000000000000000000"},
    CasoReal{"%#.0f", 3.0, "3."},
    CasoReal{"%10.2f", -3.14159, "     -3.14"},
    CasoReal{"%-10.2f|", 3.14159, "3.14      |"},
    CasoReal{"%010.2f", -3.14159, "-000003.14"},
    CasoReal{"%+.1f", 2.25, "+2.3"},
    CasoReal{"% .1f", 2.25, " 2.3"},
    CasoReal{"%e", 1e15, "1.000000e+015"},
    CasoReal{"%E", 123.456, "1.234560E+002"},
    CasoReal{"%.2e", 0.000125, "1.25e-004"},
    CasoReal{"%.1e", 0.125, "1.3e-001"},
    CasoReal{"%.0e", 25.0, "3e+001"},
    CasoReal{"%.2e", 9.999, "1.00e+001"},
    CasoReal{"%e", 0.0, "0.000000e+000"},
    CasoReal{"%e", 1e-300, "1.000000e-300"},
    CasoReal{"%g", 0.0001, "0.0001"},
    CasoReal{"%g", 0.00001, "1e-005"},
    CasoReal{"%g", 123456.0, "123456"},
    CasoReal{"%g", 1234567.0, "1.23457e+006"},
    CasoReal{"%g", 100.0, "100"},
    CasoReal{"%G", 1e-10, "1E-010"},
    CasoReal{"%.3g", 2.675, "2.67"},
    CasoReal{"%.3g", 2.665, "2.67"},
    CasoReal{"%.2g", 99.5, "1e+002"},
    CasoReal{"%#g", 1.5, "1.50000"},
    CasoReal{"%.0g", 7.0, "7"},
    CasoReal{"%g", 0.0, "0"}));

TEST(CrtFormat, PrecisaoPorAsteriscoArredondaComoAFixa) {
    EXPECT_EQ(CrtFormat("%.*f", 2, 0.125), "0.13");
    // A negative width from an argument means left alignment: -8 pads "2.3" with five spaces on
    // the right.
    EXPECT_EQ(CrtFormat("%*.*f|", -8, 1, 2.25), "2.3     |");
    EXPECT_EQ(CrtFormat("%*d", 5, 42), "   42");
}

struct CasoInteiro64 {
    const char* formato;
    INT64 valor;
    const char* esperado;
};

class CrtFormatInteiro64 : public testing::TestWithParam<CasoInteiro64> {};

TEST_P(CrtFormatInteiro64, LeSessentaEQuatroBits) {
    EXPECT_EQ(Formata(GetParam().formato, GetParam().valor), GetParam().esperado);
}

// The smallest value is written as a subtraction because 9223372036854775808 does not fit a signed
// 64-bit literal. Read as unsigned, -1 is 2^64 - 1, whose 20 digits fill the width of 20 exactly.
INSTANTIATE_TEST_SUITE_P(Casos, CrtFormatInteiro64, testing::Values(
    CasoInteiro64{"%I64d", 9223372036854775807LL, "9223372036854775807"},
    CasoInteiro64{"%I64d", -9223372036854775807LL - 1, "-9223372036854775808"},
    CasoInteiro64{"%I64u", -1, "18446744073709551615"},
    CasoInteiro64{"%020I64u", 12345678901LL, "00000000012345678901"},
    CasoInteiro64{"%020I64u", -1, "18446744073709551615"},
    CasoInteiro64{"%I64X", 0xABCDEF0123LL, "ABCDEF0123"},
    CasoInteiro64{"%lld", -5000000000LL, "-5000000000"},
    CasoInteiro64{"%-12I64d|", -42, "-42         |"}));

struct CasoInteiro32 {
    const char* formato;
    int valor;
    const char* esperado;
};

class CrtFormatInteiro32 : public testing::TestWithParam<CasoInteiro32> {};

// The "l" and "I" prefixes both read 32 bits here, even on a host where long or size_t has 64.
TEST_P(CrtFormatInteiro32, LeOTamanhoDoRuntimeDeTrintaEDoisBits) {
    EXPECT_EQ(Formata(GetParam().formato, GetParam().valor), GetParam().esperado);
}

// "%hd" keeps the low 16 bits: 70000 - 65536 = 4464. With "%04d" the sign counts towards the
// width, so -7 becomes "-007".
INSTANTIATE_TEST_SUITE_P(Casos, CrtFormatInteiro32, testing::Values(
    CasoInteiro32{"%d", -123, "-123"},
    CasoInteiro32{"%ld", INT_MIN, "-2147483648"},
    CasoInteiro32{"%lu", -1, "4294967295"},
    CasoInteiro32{"%I32d", -7, "-7"},
    CasoInteiro32{"%Iu", -1, "4294967295"},
    CasoInteiro32{"%hd", 70000, "4464"},
    CasoInteiro32{"%hu", -1, "65535"},
    CasoInteiro32{"%04d", 7, "0007"},
    CasoInteiro32{"%04d", -7, "-007"},
    CasoInteiro32{"%-5d|", 7, "7    |"},
    CasoInteiro32{"%+d", 7, "+7"},
    CasoInteiro32{"% d", 7, " 7"},
    CasoInteiro32{"%.3d", 7, "007"},
    CasoInteiro32{"%08X", 0x1A2B, "00001A2B"},
    CasoInteiro32{"%x", -1, "ffffffff"},
    CasoInteiro32{"%#x", 255, "0xff"},
    CasoInteiro32{"%o", 8, "10"},
    CasoInteiro32{"%c", 'A', "A"},
    CasoInteiro32{"%3c|", 'A', "  A|"},
    CasoInteiro32{"%c", static_cast<unsigned char>('\xE1'), "\xE1"},
    CasoInteiro32{"100%% %d", 5, "100% 5"}));

// Decimal integers with a width and the '0' flag take a path of their own:
// the same text as the C library for every width, sign and size.
TEST(CrtFormat, DecimaisComLarguraComoABibliotecaC) {
    // Zero, both signs and the limits of both sizes are covered; the longest text has 20
    // characters, so width 25 pads every value.
    const long long valores[] = {0, 7, -7, 42, -42, 12345, -12345, INT_MAX, INT_MIN, LLONG_MAX, LLONG_MIN};
    for (const char* bandeira : {"", "0"}) {
        for (const int largura : {0, 1, 2, 5, 12, 25}) {
            // Width 0 stands for no width at all, so the bare "%d" and "%0d" forms are tried too.
            const std::string medida = largura ? std::to_string(largura) : "";
            for (const long long valor : valores) {
                // The two formats differ only in the length prefix: "I64" is the Windows spelling
                // of the host's "ll".
                const std::string nosso64 = "%" + std::string(bandeira) + medida + "I64d";
                const std::string deles64 = "%" + std::string(bandeira) + medida + "lld";
                char esperado[64];
                std::snprintf(esperado, sizeof esperado, deles64.c_str(), valor);
                EXPECT_EQ(Formata(nosso64.c_str(), valor), esperado) << nosso64 << " " << valor;

                // The cut to 32 bits adds values of its own: LLONG_MAX becomes -1 and LLONG_MIN
                // becomes 0.
                const int valor32 = static_cast<int>(valor);
                for (const char conversao : {'d', 'u'}) {
                    const std::string formato = "%" + std::string(bandeira) + medida + conversao;
                    std::snprintf(esperado, sizeof esperado, formato.c_str(), valor32);
                    EXPECT_EQ(Formata(formato.c_str(), valor32), esperado) << formato << " " << valor32;
                }
            }
        }
    }
}

struct CasoTexto {
    const char* formato;
    const char* valor;
    const char* esperado;
};

class CrtFormatTexto : public testing::TestWithParam<CasoTexto> {};

TEST_P(CrtFormatTexto, EscreveOTextoComLarguraEPrecisao) {
    EXPECT_EQ(Formata(GetParam().formato, GetParam().valor), GetParam().esperado);
}

// A null text prints as "(null)", and the precision cuts that text like any other: "%.3s" gives
// "(nu".
INSTANTIATE_TEST_SUITE_P(Casos, CrtFormatTexto, testing::Values(
    CasoTexto{"%s", "Sábado", "Sábado"},
    CasoTexto{"%s", nullptr, "(null)"},
    CasoTexto{"%.3s", nullptr, "(nu"},
    CasoTexto{"%8s|", "abc", "     abc|"},
    CasoTexto{"%-8s|", "abc", "abc     |"},
    CasoTexto{"%.2s", "abc", "ab"},
    CasoTexto{"[%s]", "", "[]"}));

// A precision bounds the read: the text need not be terminated.
TEST(CrtFormat, PrecisaoDeTextoNaoLeAlemDoLimite) {
    const char semTerminador[3] = {'a', 'b', 'c'};
    EXPECT_EQ(CrtFormat("%.3s", semTerminador), "abc");
}

// The argument 5 must still be there for the "%d" that follows. Even the "*" of an unknown
// conversion takes nothing, and a lone "%" at the end stays as it is.
TEST(CrtFormat, ConversaoDesconhecidaSaiComoEscritaSemConsumirArgumento) {
    EXPECT_EQ(Formata("%y %d", 5), "%y 5");
    EXPECT_EQ(Formata("fim %", 5), "fim %");
    EXPECT_EQ(Formata("%*y %d", 5), "%*y 5");
}

TEST(CrtFormat, PonteiroEmHexadecimalMaiusculoDeLarguraFixa) {
    const std::string texto = CrtFormat("%p", reinterpret_cast<void*>(0xBEEF));
    // Two digits per byte of pointer: with 8-byte pointers, BEEF comes after 12 zeros.
    EXPECT_EQ(texto, std::string(2 * sizeof(void*) - 4, '0') + "BEEF");
}

// Reading one argument with the wrong size could spoil the ones after it, so 64-bit, 32-bit and
// real values are mixed in one call.
TEST(CrtFormat, VariosArgumentosDeTamanhosMisturados) {
    const INT64 grande = 12345678901LL;
    const LONG pequeno = -2;
    EXPECT_EQ(Formata("%s=%I64d/%ld/%.2f/%c", "x", grande, pequeno, 0.125, 'z'), "x=12345678901/-2/0.13/z");
}

struct CasoSnprintf {
    std::size_t tamanho;
    int resposta;
    std::string gravado;  // all eight bytes of the buffer after the call
};

class Snprintf : public testing::TestWithParam<CasoSnprintf> {};

TEST_P(Snprintf, NaoPassaDoTamanhoETerminaSoQuandoCabe) {
    char destino[8];
    // The marker shows where writing stopped and whether a terminator was added.
    std::memset(destino, '#', sizeof destino);
    EXPECT_EQ(_snprintf(destino, GetParam().tamanho, "%s", "abcd"), GetParam().resposta);
    EXPECT_EQ(std::string(destino, sizeof destino), GetParam().gravado);
}

// "abcd" needs 5 bytes with its terminator. Size 4 holds the letters alone and still returns 4
// with no terminator, while size 3 writes "abc" and returns -1. The explicit length of 8 keeps the
// bytes after the embedded zero in the expected text.
INSTANTIATE_TEST_SUITE_P(Casos, Snprintf, testing::Values(
    CasoSnprintf{8, 4, std::string("abcd\0###", 8)},
    CasoSnprintf{5, 4, std::string("abcd\0###", 8)},
    CasoSnprintf{4, 4, "abcd####"},
    CasoSnprintf{3, -1, "abc#####"},
    CasoSnprintf{0, -1, "########"}));

struct CasoItoa {
    INT64 valor;
    int base;
    const char* itoa;    // _itoa / _ltoa of the value cut to 32 bits
    const char* i64toa;  // _i64toa of the value
};

class Itoa : public testing::TestWithParam<CasoItoa> {};

TEST_P(Itoa, EscreveNaBaseComSinalSoNaBaseDez) {
    const CasoItoa& caso = GetParam();
    // Base 2 of a 64-bit value needs 64 digits and a terminator, 65 bytes in all.
    char destino[80];
    EXPECT_STREQ(_itoa(static_cast<int>(caso.valor), destino, caso.base), caso.itoa);
    EXPECT_STREQ(_ltoa(static_cast<LONG>(caso.valor), destino, caso.base), caso.itoa);
    EXPECT_STREQ(_i64toa(caso.valor, destino, caso.base), caso.i64toa);
}

// Outside base 10 a negative number shows its bit pattern, so -1 in base 16 has 8 digits at 32
// bits and 16 digits at 64.
INSTANTIATE_TEST_SUITE_P(Casos, Itoa, testing::Values(
    CasoItoa{0, 10, "0", "0"},
    CasoItoa{12345, 10, "12345", "12345"},
    CasoItoa{-12345, 10, "-12345", "-12345"},
    CasoItoa{INT_MIN, 10, "-2147483648", "-2147483648"},
    CasoItoa{255, 16, "ff", "ff"},
    CasoItoa{-1, 16, "ffffffff", "ffffffffffffffff"},
    CasoItoa{5, 2, "101", "101"},
    CasoItoa{-1, 2, "11111111111111111111111111111111",
             "1111111111111111111111111111111111111111111111111111111111111111"},
    CasoItoa{35, 36, "z", "z"},
    CasoItoa{-8, 8, "37777777770", "1777777777777777777770"}));

TEST(Itoa, LimitesDeSessentaEQuatroBitsESemSinal) {
    char destino[80];
    EXPECT_STREQ(_i64toa(-9223372036854775807LL - 1, destino, 10), "-9223372036854775808");
    EXPECT_STREQ(_ui64toa(18446744073709551615ULL, destino, 10), "18446744073709551615");
    EXPECT_STREQ(_ui64toa(18446744073709551615ULL, destino, 36), "3w5e11264sgsf");
    EXPECT_STREQ(_ultoa(4294967295U, destino, 10), "4294967295");
}

// A base the runtime does not know leaves an empty text rather than garbage.
TEST(Itoa, BaseForaDeDoisATrintaESeisDaTextoVazio) {
    // Filled beforehand, so an empty result proves that the call wrote a terminator.
    char destino[8] = "xxxxxxx";
    EXPECT_STREQ(_itoa(10, destino, 1), "");
    EXPECT_STREQ(_i64toa(10, destino, 37), "");
}

struct CasoGcvt {
    double valor;
    int digitos;
    const char* esperado;
};

class Gcvt : public testing::TestWithParam<CasoGcvt> {};

TEST_P(Gcvt, EscreveOsAlgarismosSignificativosComoORuntime) {
    char destino[64];
    EXPECT_STREQ(_gcvt(GetParam().valor, GetParam().digitos, destino), GetParam().esperado);
}

// The decimal point stays even with nothing after it, as in "12.". The plain form is kept while
// the decimal exponent is below the digit count and not under -4: 123456789012345 has exponent 14
// and stays plain with 15 digits, while 1e15 becomes "1.e+015". The choice comes after rounding,
// so 999999999999999.5 also ends as "1.e+015". Leading zeros do not count as digits:
// -0.0123456789012 keeps all 12 of its own.
INSTANTIATE_TEST_SUITE_P(Casos, Gcvt, testing::Values(
    CasoGcvt{0.1, 15, "0.1"},
    CasoGcvt{1.0 / 3.0, 15, "0.333333333333333"},
    CasoGcvt{2.0 / 3.0, 15, "0.666666666666667"},
    CasoGcvt{12.0, 15, "12."},
    CasoGcvt{-12.0, 15, "-12."},
    CasoGcvt{0.0, 15, "0."},
    CasoGcvt{1234.56, 15, "1234.56"},
    CasoGcvt{-1234.56, 15, "-1234.56"},
    CasoGcvt{123456789012345.0, 15, "123456789012345."},
    CasoGcvt{1e15, 15, "1.e+015"},
    CasoGcvt{1.5e15, 15, "1.5e+015"},
    CasoGcvt{0.0001, 15, "0.0001"},
    CasoGcvt{1e-5, 15, "1.e-005"},
    CasoGcvt{-2.5e-7, 15, "-2.5e-007"},
    CasoGcvt{0.1 + 0.2, 15, "0.3"},
    CasoGcvt{0.1 + 0.2, 17, "0.30000000000000004"},
    CasoGcvt{-1234567890.123, 12, "-1234567890.12"},
    CasoGcvt{-123456789012.3, 12, "-123456789012."},
    CasoGcvt{-1234567890123.0, 12, "-1.23456789012e+012"},
    CasoGcvt{-0.0123456789012, 12, "-0.0123456789012"},
    CasoGcvt{999999999999999.5, 15, "1.e+015"}));

}  // namespace
