/*
 * Checks that lstrcpynA copies at most the given size less one, ends the copy with a terminator,
 * and writes nothing for a size of zero or less or a null pointer.
 */
#include "win32/Lstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CasoCopia {
    const char* origem;
    int tamanho;
    std::string destino;  // all eight bytes after the call
};

class LstrcpynA : public testing::TestWithParam<CasoCopia> {};

TEST_P(LstrcpynA, CopiaNoMaximoTamanhoMenosUmETermina) {
    char destino[8];
    // The fill makes each byte the call leaves alone visible.
    std::memset(destino, '#', sizeof destino);
    EXPECT_EQ(lstrcpynA(destino, GetParam().origem, GetParam().tamanho), destino);
    // Compared by length, since the terminator lies inside the eight bytes.
    EXPECT_EQ(std::string(destino, sizeof destino), GetParam().destino);
}

// With size 4, "abcd" gives three letters and the terminator, and the last four bytes stay; with
// size 1 only the terminator is written.
INSTANTIATE_TEST_SUITE_P(Casos, LstrcpynA, testing::Values(
    CasoCopia{"abc", 8, std::string("abc\0####", 8)},
    CasoCopia{"abcdefghij", 8, std::string("abcdefg\0", 8)},
    CasoCopia{"abcd", 4, std::string("abc\0####", 8)},
    CasoCopia{"abcd", 1, std::string("\0#######", 8)},
    CasoCopia{"abcd", 0, "########"},
    CasoCopia{"abcd", -3, "########"},
    CasoCopia{"", 8, std::string("\0#######", 8)}));

TEST(LstrcpynA, PonteiroNuloNaoCopia) {
    char destino[4] = "xy";
    EXPECT_EQ(lstrcpynA(destino, nullptr, 4), nullptr);
    EXPECT_STREQ(destino, "xy");
    EXPECT_EQ(lstrcpynA(nullptr, "ab", 4), nullptr);
}

}  // namespace
