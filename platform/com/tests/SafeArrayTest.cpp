/*
 * Checks the one kind of array supported here, bytes in a single dimension. Access to the data
 * locks the array and Unaccess unlocks it, and Destroy works only while it is unlocked.
 * SafeArraysVivos counts the arrays not yet destroyed.
 */
#include "com/SafeArray.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(SafeArray, LimitesDaDimensao)
{
  // The upper bound is lower + elements - 1: -5 + 10 - 1 = 4, and for an empty array 0 + 0 - 1 =
  // -1.
  const struct {
    const char* nome;
    LONG inferior;
    ULONG elementos;
    LONG superior;
  } casos[] = {
      {"bloco de 16384 bytes a partir de 0", 0, 16384, 16383},
      {"a partir de 1", 1, 3, 3},
      {"vazio: superior abaixo do inferior", 0, 0, -1},
      {"inferior negativo", -5, 10, 4},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    SAFEARRAY* const array = SafeArrayCreateVector(VT_UI1, caso.inferior, caso.elementos);
    ASSERT_NE(array, nullptr);
    // 99 is not a bound in any case, so an output left unwritten is noticed.
    LONG inferior = 99, superior = 99;
    EXPECT_EQ(SafeArrayGetLBound(array, 1, &inferior), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(array, 1, &superior), S_OK);
    EXPECT_EQ(inferior, caso.inferior);
    EXPECT_EQ(superior, caso.superior);
    // Dimensions count from 1, so 0 and 2 are the nearest wrong ones on either side.
    for (UINT fora : {0u, 2u}) {
      EXPECT_EQ(SafeArrayGetUBound(array, fora, &superior), DISP_E_BADINDEX);
      EXPECT_EQ(SafeArrayGetLBound(array, fora, &inferior), DISP_E_BADINDEX);
    }
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
  }
}

TEST(SafeArray, SoBytesEmUmaDimensao)
{
  const SAFEARRAYBOUND limites[2] = {{4, 0}, {4, 0}};
  // Each call has one thing wrong: the element type, the number of dimensions, then the missing
  // bounds.
  EXPECT_EQ(SafeArrayCreate(VT_I4, 1, limites), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_UI1, 2, limites), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_UI1, 1, nullptr), nullptr);
}

TEST(SafeArray, DadosZeradosTravadosEContagemDeVivos)
{
  const LONG antes = SafeArraysVivos();
  const SAFEARRAYBOUND limite{8, 0};
  SAFEARRAY* const array = SafeArrayCreate(VT_UI1, 1, &limite);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(SafeArraysVivos(), antes + 1);

  void* dados = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, &dados), S_OK);
  EXPECT_EQ(std::memcmp(dados, "\0\0\0\0\0\0\0\0", 8), 0);
  std::memcpy(dados, "12345678", 8);
  // Destroying a locked array would leave its user with freed memory.
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  // There is no lock left to undo, and the call must report that.
  EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);

  // The bytes written under the first lock must still be there under the next.
  ASSERT_EQ(SafeArrayAccessData(array, &dados), S_OK);
  EXPECT_EQ(std::memcmp(dados, "12345678", 8), 0);
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);

  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
  EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
  EXPECT_EQ(SafeArraysVivos(), antes);
}

}  // namespace
