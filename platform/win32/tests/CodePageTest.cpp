/*
 * Checks conversions between single-byte code pages, UTF-16 and UTF-8. The first tables cover the
 * mapping itself, both as a full round trip and byte by byte; the next tests cover lengths, bad
 * arguments and characters the target lacks. The last ones go through the string helpers for 1252.
 * Narrow literals with accents must be compiled as 1252, one byte per letter, or the expected
 * counts and bytes no longer hold.
 */
#include "win32/CodePage.h"

#include <gtest/gtest.h>

#include <string>

#include "win32/LastError.h"

namespace {

class TodosOsBytes : public testing::TestWithParam<UINT> {};

// Every byte has its own character, so a byte string survives the trip
// through UTF-16 whatever it holds.
TEST_P(TodosOsBytes, VoltamIguaisDeUtf16) {
    std::string bytes;
    // Zero is left out, which leaves 255 bytes, each expected to become exactly one UTF-16 unit.
    for (int byte = 1; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
    const int tamanho = static_cast<int>(bytes.size());

    std::u16string largo(bytes.size(), u'\0');
    ASSERT_EQ(MultiByteToWideChar(GetParam(), 0, bytes.data(), tamanho, largo.data(), tamanho), tamanho);
    std::string volta(bytes.size(), '\0');
    // Starts as TRUE so that the call has to clear it for the last check to pass.
    BOOL omitiu = TRUE;
    ASSERT_EQ(WideCharToMultiByte(GetParam(), 0, largo.data(), tamanho, volta.data(), tamanho, nullptr, &omitiu),
              tamanho);
    EXPECT_EQ(volta, bytes);
    EXPECT_FALSE(omitiu);
}

INSTANTIATE_TEST_SUITE_P(CodePages, TodosOsBytes, testing::Values(CP_ACP, CP_WINDOWS_1252, CP_OEMCP, CP_OEM_850));

struct CasoCaractere {
    UINT codePage;
    unsigned char byte;
    char16_t caractere;
};

class Caractere : public testing::TestWithParam<CasoCaractere> {};

TEST_P(Caractere, ByteECaractereSeCorrespondem) {
    const char byte = static_cast<char>(GetParam().byte);
    char16_t largo = 0;
    ASSERT_EQ(MultiByteToWideChar(GetParam().codePage, 0, &byte, 1, &largo, 1), 1);
    EXPECT_EQ(largo, GetParam().caractere);
}

// The same byte differs by code page: 0x80 is € under CP_ACP and Ç under CP_OEMCP. 0x81, which has
// no printable character in 1252, maps to U+0081, and that keeps the round trip whole.
INSTANTIATE_TEST_SUITE_P(Casos, Caractere, testing::Values(
    CasoCaractere{CP_ACP, 0x41, u'A'},
    CasoCaractere{CP_ACP, 0x80, u'€'},
    CasoCaractere{CP_ACP, 0x81, u'\u0081'},
    CasoCaractere{CP_ACP, 0x9C, u'œ'},
    CasoCaractere{CP_ACP, 0xC7, u'Ç'},
    CasoCaractere{CP_ACP, 0xE3, u'ã'},
    CasoCaractere{CP_ACP, 0xFF, u'ÿ'},
    CasoCaractere{CP_OEMCP, 0x80, u'Ç'},
    CasoCaractere{CP_OEMCP, 0x84, u'ä'},
    CasoCaractere{CP_OEMCP, 0x87, u'ç'},
    CasoCaractere{CP_OEMCP, 0xA0, u'á'},
    CasoCaractere{CP_OEMCP, 0xC6, u'ã'},
    CasoCaractere{CP_OEMCP, 0xC7, u'Ã'},
    CasoCaractere{CP_OEMCP, 0xE4, u'õ'},
    CasoCaractere{CP_OEMCP, 0xE5, u'Õ'},
    CasoCaractere{CP_OEMCP, 0xB5, u'Á'},
    CasoCaractere{CP_OEMCP, 0xF8, u'°'},
    CasoCaractere{CP_OEMCP, 0xDB, u'█'}));

TEST(MultiByteToWideChar, MenosUmContaOTerminadorETamanhoZeroSoConta) {
    // Six letters plus the terminator make 7. With an explicit length, as in the last check, no
    // terminator is added and 3 bytes count as 3.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "Sábado", -1, nullptr, 0), 7);
    char16_t largo[7] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "Sábado", -1, largo, 7), 7);
    // The length is given because the compared text includes its terminator.
    EXPECT_EQ(std::u16string(largo, 7), std::u16string(u"Sábado\0", 7));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "Sábado", 3, nullptr, 0), 3);
}

struct CasoArgumentos {
    const char* nome;
    UINT codePage;
    const char* origem;
    int tamanhoOrigem;
    bool comDestino;
    int tamanhoDestino;
    DWORD erro;
};

class ArgumentosMultiByte : public testing::TestWithParam<CasoArgumentos> {};

// A failed call writes nothing: the caller's buffer keeps its bytes.
TEST_P(ArgumentosMultiByte, FalhamComErroSemEscrever) {
    const CasoArgumentos& caso = GetParam();
    char16_t destino[4] = {u'#', u'#', u'#', u'#'};
    // Clears the error first, so a code left by an earlier call cannot satisfy the check.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(MultiByteToWideChar(caso.codePage, 0, caso.origem, caso.tamanhoOrigem, caso.comDestino ? destino : nullptr,
                                  caso.tamanhoDestino),
              0);
    EXPECT_EQ(GetLastError(), caso.erro);
    EXPECT_EQ(std::u16string(destino, 4), u"####");
}

// "abcd" with length -1 needs 5 units because of the terminator and has 4, while "abcde" with
// length 5 needs 5 without one. The remaining cases are refused for the arguments themselves,
// whatever the room.
INSTANTIATE_TEST_SUITE_P(Casos, ArgumentosMultiByte, testing::Values(
    CasoArgumentos{"SaidaCurta", CP_ACP, "abcd", -1, true, 4, ERROR_INSUFFICIENT_BUFFER},
    CasoArgumentos{"SaidaCurtaComTamanho", CP_ACP, "abcde", 5, true, 4, ERROR_INSUFFICIENT_BUFFER},
    CasoArgumentos{"CodePageDesconhecido", 65001, "ab", -1, true, 4, ERROR_INVALID_PARAMETER},
    CasoArgumentos{"OrigemNula", CP_ACP, nullptr, -1, true, 4, ERROR_INVALID_PARAMETER},
    CasoArgumentos{"OrigemVazia", CP_ACP, "ab", 0, true, 4, ERROR_INVALID_PARAMETER},
    CasoArgumentos{"TamanhoOrigemNegativo", CP_ACP, "ab", -2, true, 4, ERROR_INVALID_PARAMETER},
    CasoArgumentos{"DestinoNuloComTamanho", CP_ACP, "ab", -1, false, 4, ERROR_INVALID_PARAMETER},
    CasoArgumentos{"TamanhoDestinoNegativo", CP_ACP, "ab", -1, true, -1, ERROR_INVALID_PARAMETER}),
    [](const testing::TestParamInfo<CasoArgumentos>& info) { return std::string(info.param.nome); });

TEST(WideCharToMultiByte, CaractereAusenteViraOmissaoEAvisa) {
    const char16_t largo[] = u"a\u0100\u4E2Dç";
    char estreito[5] = {};
    BOOL omitiu = FALSE;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, largo, -1, estreito, 5, nullptr, &omitiu), 5);
    // U+0100 and U+4E2D do not exist in 1252 and each becomes one "?"; the former is not turned
    // into a plain A. The fifth byte is the terminator.
    EXPECT_EQ(std::string(estreito, 5), std::string("a??ç\0", 5));
    EXPECT_TRUE(omitiu);

    // The length 4 stops before the terminator, and the caller's "*" replaces the usual "?". ç is
    // 0x87 in this code page.
    ASSERT_EQ(WideCharToMultiByte(CP_OEMCP, 0, largo, 4, estreito, 4, "*", &omitiu), 4);
    EXPECT_EQ(std::string(estreito, 4), "a**\x87");
}

TEST(WideCharToMultiByte, TamanhoZeroSoContaESaidaCurtaFalha) {
    BOOL omitiu = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u4E2Dbc", -1, nullptr, 0, nullptr, &omitiu), 4);
    // Omissions are reported even when the call only counts.
    EXPECT_TRUE(omitiu);
    char estreito[3] = {'#', '#', '#'};
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -1, estreito, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(estreito, 3), "###");
}

TEST(TextoCp1252, IdaEVoltaDeUtf16EUtf8) {
    EXPECT_EQ(Cp1252ParaUtf16("Sábado €5"), u"Sábado €5");
    EXPECT_EQ(Utf16ParaCp1252(u"Sábado €5"), "Sábado €5");
    EXPECT_EQ(Utf16ParaCp1252(u"x\u4E2Dy"), "x?y");
    // The literal is split because "b", "a" and "d" are hex digits and would otherwise be read as
    // part of the \xA1 escape.
    EXPECT_EQ(Cp1252ParaUtf8("Sábado €"), std::string("S\xC3\xA1" "bado \xE2\x82\xAC"));
    EXPECT_EQ(Cp1252ParaUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Utf8ParaCp1252("S\xC3\xA1" "bado \xE2\x82\xAC"), "Sábado €");
}

TEST(TextoCp1252, Utf8MalFormadoViraInterrogacao) {
    // Cut sequences, stray continuation bytes and characters beyond 1252.
    EXPECT_EQ(Utf8ParaCp1252("a\xC3"), "a?");
    EXPECT_EQ(Utf8ParaCp1252("\x80z"), "?z");
    EXPECT_EQ(Utf8ParaCp1252("x\xE4\xB8\xADy"), "x?y");
    // A well-formed four-byte sequence is one character and gives one "?", though UTF-16 would
    // need two units for it.
    EXPECT_EQ(Utf8ParaCp1252("\xF0\x9F\x98\x80!"), "?!");
}

}  // namespace
