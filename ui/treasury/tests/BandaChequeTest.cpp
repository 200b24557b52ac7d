/*
 * Checks LeBandaCheque against one valid band: its parts come out as separate texts with the bank
 * as a number, and a band with a wrong check digit or a wrong length gives no value.
 */
#include "ui/treasury/BandaCheque.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Bank 001, branch 1234, cheque 123456, account 012345-7; its three check
// digits at 8 (group 2), 19 (group 1) and 30 (group 3).
constexpr char BANDA[] = "001123480001234565200001234574";

TEST(BandaCheque, BandaValidaDaSuasPartes)
{
  const std::optional<PartesBandaCheque> partes = LeBandaCheque(BANDA);
  ASSERT_TRUE(partes.has_value());
  EXPECT_EQ(partes->banco, 1);
  EXPECT_STREQ(partes->agencia, "1234");
  EXPECT_STREQ(partes->numeroCheque, "123456");
  EXPECT_STREQ(partes->conta, "012345");
  EXPECT_STREQ(partes->digito, "7");
}

TEST(BandaCheque, DigitoErradoEmCadaPosicaoRecusaABanda)
{
  for (const std::size_t posicao : {7u, 18u, 29u}) {
    std::string banda = BANDA;
    // Changes a single digit and keeps it a digit (8 to 9, 2 to 3, 4 to 5), so only the check
    // digit can cause the refusal.
    banda[posicao] = banda[posicao] == '9' ? '0' : static_cast<char>(banda[posicao] + 1);
    EXPECT_FALSE(LeBandaCheque(banda.c_str()).has_value()) << "check digit at " << posicao + 1;
  }
}

TEST(BandaCheque, TextoIncompletoOuLongoDemaisERecusado)
{
  // The long text begins with the whole valid band, so its extra length alone must refuse it.
  for (const char* texto : {"", "00112348", "0011234800012345652000012345740000000000000000000000"})
    EXPECT_FALSE(LeBandaCheque(texto).has_value()) << texto;
}

}  // namespace
