/*
 * Checks how GetNumberFormatA turns a decimal text into a money-style amount. Formato builds the
 * format, Formata runs the call and checks its count, and the tables pair an input with its
 * expected text. The remaining tests cover refused texts, buffer sizes and bad arguments, where
 * the result is 0 and the reason comes from GetLastError.
 */
#include "win32/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win32/LastError.h"

namespace {

// The format money amounts are written in: "1.234,50", leading minus.
NUMBERFMTA Formato(UINT decimais, UINT ordemNegativa = 1, UINT zeroInicial = 1, UINT agrupamento = 3) {
    // The format keeps only pointers to the separators, so these arrays are static to outlive the
    // call. They are writable arrays because the structure's fields are not pointers to const.
    static char virgula[] = ",";
    static char ponto[] = ".";
    return NUMBERFMTA{decimais, zeroInicial, agrupamento, virgula, ponto, ordemNegativa};
}

std::string Formata(const char* valor, const NUMBERFMTA& formato) {
    char saida[100];
    std::memset(saida, '#', sizeof saida);
    const int escritos = GetNumberFormatA(0, 0, valor, &formato, saida, sizeof saida);
    // No expected text equals this marker, so a failed call shows up as a mismatch in the
    // comparison.
    if (escritos == 0) return "<falha>";
    // The count includes the terminator: "1.234,50" has 8 characters and must answer 9.
    EXPECT_EQ(escritos, static_cast<int>(std::strlen(saida)) + 1);
    return saida;
}

struct CasoNumero {
    const char* valor;
    NUMBERFMTA formato;
    const char* esperado;
};

class GetNumberFormat : public testing::TestWithParam<CasoNumero> {};

TEST_P(GetNumberFormat, FormataOTextoDecimal) {
    EXPECT_EQ(Formata(GetParam().valor, GetParam().formato), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, GetNumberFormat, testing::Values(
    CasoNumero{"1234.5", Formato(2), "1.234,50"},
    CasoNumero{"-0.5", Formato(0), "-1"},
    CasoNumero{"0.5", Formato(0), "1"},
    CasoNumero{"0.4", Formato(0), "0"},
    CasoNumero{"2.5", Formato(0), "3"},
    CasoNumero{"1.005", Formato(2), "1,01"},
    CasoNumero{"-1.005", Formato(2), "-1,01"},
    CasoNumero{"1.0049", Formato(2), "1,00"},
    CasoNumero{"999.995", Formato(2), "1.000,00"},
    CasoNumero{"-999999.9999", Formato(2), "-1.000.000,00"},
    CasoNumero{"1234567890123.4567", Formato(4), "1.234.567.890.123,4567"},
    CasoNumero{"123", Formato(2), "123,00"},
    CasoNumero{"123456", Formato(0), "123.456"},
    CasoNumero{"0012", Formato(0), "12"},
    CasoNumero{"0", Formato(2), "0,00"},
    CasoNumero{"-0", Formato(2), "0,00"},
    // A negative that rounds to zero is shown as zero, without the sign.
    CasoNumero{"-0.001", Formato(2), "0,00"},
    CasoNumero{".5", Formato(1), "0,5"},
    CasoNumero{"12.", Formato(1), "12,0"},
    CasoNumero{"0.25", Formato(2, 1, 0), ",25"},
    CasoNumero{"0", Formato(0, 1, 0), "0"},
    CasoNumero{"1234567", Formato(0, 1, 1, 0), "1234567"},
    CasoNumero{"1234567", Formato(0, 1, 1, 2), "1.23.45.67"},
    CasoNumero{"-1234.5", Formato(1, 0), "(1.234,5)"},
    CasoNumero{"-1234.5", Formato(1, 1), "-1.234,5"},
    CasoNumero{"-1234.5", Formato(1, 2), "- 1.234,5"},
    CasoNumero{"-1234.5", Formato(1, 3), "1.234,5-"},
    CasoNumero{"-1234.5", Formato(1, 4), "1.234,5 -"}));

// Texts outside the plain form of an optional minus, digits and at most one point. An exponent, a
// plus sign, a comma, a space at either end or a lone "-" or "." makes the whole call fail, with
// no partial number read from the start.
class TextoRecusado : public testing::TestWithParam<const char*> {};

TEST_P(TextoRecusado, FalhaComParametroInvalido) {
    const NUMBERFMTA formato = Formato(2);
    // The buffer starts with known text so that the last check can show that a refusal leaves it
    // alone.
    char saida[32] = "intacto";
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetNumberFormatA(0, 0, GetParam(), &formato, saida, sizeof saida), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_STREQ(saida, "intacto");
}

INSTANTIATE_TEST_SUITE_P(Casos, TextoRecusado,
                         testing::Values("1e+015", "1.5E3", "", "-", ".", "+5", "1,5", " 5", "5 ", "1.2.3", "--5",
                                         "abc", "1.#INF", "0x10"));

TEST(GetNumberFormat, TamanhoZeroContaEBufferCurtoFalhaSemEscrever) {
    const NUMBERFMTA formato = Formato(2);
    // Size 0 with a null buffer only asks for the space needed: 8 characters of "1.234,50" and the
    // terminator make 9.
    EXPECT_EQ(GetNumberFormatA(0, 0, "1234.5", &formato, nullptr, 0), 9);

    char saida[9];
    std::memset(saida, '#', sizeof saida);
    SetLastError(ERROR_SUCCESS);
    // One byte too few: the text would fit but its terminator would not, so the call fails instead
    // of cutting the text.
    EXPECT_EQ(GetNumberFormatA(0, 0, "1234.5", &formato, saida, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // The explicit length compares all nine bytes, since the untouched buffer has no terminator.
    EXPECT_EQ(std::string(saida, sizeof saida), "#########");
    EXPECT_EQ(GetNumberFormatA(0, 0, "1234.5", &formato, saida, 9), 9);
    EXPECT_STREQ(saida, "1.234,50");
}

TEST(GetNumberFormat, ArgumentosInvalidosFalham) {
    const NUMBERFMTA valido = Formato(2);
    NUMBERFMTA semSeparador = valido;
    // Only the decimal separator is removed from the copy; the thousands separator and the numbers
    // remain valid.
    semSeparador.lpDecimalSep = nullptr;
    const NUMBERFMTA ordemCinco = Formato(2, 5);
    const NUMBERFMTA agrupamentoDez = Formato(2, 1, 1, 10);
    const NUMBERFMTA dezDecimais = Formato(10);
    char saida[32];
    // Each row spoils one argument and keeps the others valid, so a failure can be put down to
    // that argument. Negative order 5 is one past the last order, 4, that the table of formatted
    // cases accepts.
    const struct {
        const char* nome;
        DWORD flags;
        const char* valor;
        const NUMBERFMTA* formato;
        char* saida;
        int tamanho;
    } casos[] = {
        {"flags", 0x80000000, "1", &valido, saida, 32},
        {"valor nulo", 0, nullptr, &valido, saida, 32},
        {"sem formato", 0, "1", nullptr, saida, 32},
        {"sem separador", 0, "1", &semSeparador, saida, 32},
        {"ordem negativa 5", 0, "1", &ordemCinco, saida, 32},
        {"agrupamento 10", 0, "1", &agrupamentoDez, saida, 32},
        {"dez decimais", 0, "1", &dezDecimais, saida, 32},
        {"saida nula", 0, "1", &valido, nullptr, 32},
        {"tamanho negativo", 0, "1", &valido, saida, -1},
    };
    for (const auto& caso : casos) {
        // Cleared for each row, so that the error code left by the row before cannot satisfy the
        // check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetNumberFormatA(0, caso.flags, caso.valor, caso.formato, caso.saida, caso.tamanho), 0) << caso.nome;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << caso.nome;
    }
}

}  // namespace
