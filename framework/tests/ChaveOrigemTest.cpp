/*
 * Checks how a key, a module and a month-year are packed into REG_ORIGEM and into a single DWORD,
 * and how they are read back. In palavra the key takes the upper 24 bits and the module the lower
 * 8, while mesano stays in a field of its own. The single DWORD stores the month-year as a signed
 * distance from a base month, so packing and unpacking must be given the same base. CChaveOrigem
 * wraps the same two fields, and its constructors are checked against them.
 */
#include "framework/ChaveOrigem.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"

namespace {

// Fixes the memory layout, not just the values: palavra is 0x12345678 and lies low byte first,
// followed directly by mesano 0x9ABC as BC 9A. Reordering the fields or padding between them would
// break this test.
TEST(ChaveOrigemTest, SeisBytesEmOrdem)
{
  REG_ORIGEM origem{};
  MontaOrigem(&origem, 0x123456, 0x78, 0x9ABC);
  unsigned char bytes[sizeof origem];
  std::memcpy(bytes, &origem, sizeof origem);
  const unsigned char esperado[] = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A};
  EXPECT_EQ(std::memcmp(bytes, esperado, sizeof esperado), 0);
  // A null destination must be tolerated; the call just has to return.
  MontaOrigem(nullptr, 1, 2, 3);
}

TEST(ChaveOrigemTest, MontaEDesmonta)
{
  struct Caso {
    DWORD chave;
    BYTE modulo;
    WORD mesano;
    DWORD palavra;
  };
  const Caso casos[] = {
      {0, 0, 0, 0},
      {1234, 7, 2114, 1234u << 8 | 7},
      {0xFFFFFF, 255, 2148, 0xFFFFFFFF},
      {0x1FFFFFF, 1, 949, 0xFFFFFF01},  // the key keeps 24 bits
  };
  for (const Caso& caso : casos) {
    REG_ORIGEM origem{};
    MontaOrigem(&origem, caso.chave, caso.modulo, caso.mesano);
    EXPECT_EQ(origem.palavra, caso.palavra) << caso.chave;
    EXPECT_EQ(origem.mesano, caso.mesano);
    DWORD chave = 0;
    DWORD modulo = 0;
    WORD mesano = 0;
    // The month-year comes back twice, as the return value and through the last pointer.
    EXPECT_EQ(DesmontaOrigem(origem.palavra, origem.mesano, &chave, &modulo, &mesano), caso.mesano);
    EXPECT_EQ(chave, caso.chave & 0xFFFFFF);
    EXPECT_EQ(modulo, caso.modulo);
    EXPECT_EQ(mesano, caso.mesano);
    EXPECT_EQ(GetChaveOrigem(origem.palavra), caso.chave & 0xFFFFFF);
    EXPECT_EQ(GetModuloOrigem(origem.palavra), caso.modulo);
    EXPECT_EQ(GetMesAnoOrigem(origem.palavra, origem.mesano), caso.mesano);
    // Each output pointer is optional, and the return value does not depend on them.
    EXPECT_EQ(DesmontaOrigem(origem.palavra, origem.mesano, nullptr, nullptr, nullptr), caso.mesano);
  }
}

TEST(ChaveOrigemTest, OrigemCompactaRelativaABase)
{
  const WORD base = MontaMesAno(6, 2024);
  struct Caso {
    const char* nome;
    DWORD chave;
    BYTE modulo;
    int distancia;
    DWORD compacta;
  };
  // Bits 12 to 31 hold the key, 7 to 11 the module, bit 6 is set for a month before the base, and
  // bits 0 to 5 hold the distance without its sign. For "antes" that is 20480 + 384 + 64 + 2 =
  // 20930. The last two rows sit at the limits of the form: key 0xFFFFF, module 31 and 63 months
  // either way.
  const Caso casos[] = {
      {"mesmo mes", 5, 3, 0, 5u << 12 | 3u << 7},
      {"depois", 5, 3, 2, 5u << 12 | 3u << 7 | 2},
      {"antes", 5, 3, -2, 5u << 12 | 3u << 7 | 64 | 2},
      {"63 depois", 0xFFFFF, 31, 63, 0xFFFFFu << 12 | 31u << 7 | 63},
      {"63 antes", 0xFFFFF, 31, -63, 0xFFFFFu << 12 | 31u << 7 | 64 | 63},
  };
  for (const Caso& caso : casos) {
    REG_ORIGEM origem{};
    MontaOrigem(&origem, caso.chave, caso.modulo, static_cast<WORD>(base + caso.distancia));
    const DWORD compacta = CompactaOrigem(origem.palavra, origem.mesano, base);
    EXPECT_EQ(compacta, caso.compacta) << caso.nome;
    REG_ORIGEM lida{};
    DescompactaOrigem(&lida, compacta, base);
    EXPECT_EQ(lida.palavra, origem.palavra) << caso.nome;
    EXPECT_EQ(lida.mesano, origem.mesano) << caso.nome;
  }
}

TEST(ChaveOrigemTest, ConstrutoresDeCChaveOrigem)
{
  const WORD mesano = MontaMesAno(3, 2024);
  struct Caso {
    const char* nome;
    CChaveOrigem chave;
    DWORD palavra;
    WORD mesano;
  };
  REG_ORIGEM referencia{};
  MontaOrigem(&referencia, 77, 9, mesano);
  // The braced types choose the overload: a DWORD with a BYTE is a monthly code plus module, a
  // DWORD with a WORD is a ready palavra plus mesano. From a monthly code the number becomes the
  // key and its month-year becomes mesano, so number 15 with module 4 gives 15 << 8 | 4.
  const Caso casos[] = {
      {"vazia", CChaveOrigem(), 0, 0},
      {"chave, modulo, mesano", CChaveOrigem(1234, 7, mesano), 1234u << 8 | 7, mesano},
      {"modulo cortado a 8 bits", CChaveOrigem(1234, 0x1FF, mesano), 1234u << 8 | 0xFF, mesano},
      {"codigo mensal", CChaveOrigem(MontaCodigoMensal(mesano, 15), BYTE{4}), 15u << 8 | 4, mesano},
      {"palavra e mesano", CChaveOrigem(0xABCDEF01, WORD{949}), 0xABCDEF01, 949},
      {"seis bytes", CChaveOrigem(referencia), 77u << 8 | 9, mesano},
  };
  for (const Caso& caso : casos) {
    // The getters read a copy, so the copy constructor is checked along with each of the others.
    const CChaveOrigem copia(caso.chave);
    const REG_ORIGEM origem = copia.GetOrigem();
    EXPECT_EQ(origem.palavra, caso.palavra) << caso.nome;
    EXPECT_EQ(origem.mesano, caso.mesano) << caso.nome;
    EXPECT_EQ(copia.GetChave(), caso.palavra >> 8) << caso.nome;
    EXPECT_EQ(copia.GetModulo(), caso.palavra & 0xFF) << caso.nome;
  }

  CChaveOrigem chave;
  chave.SetOrigem(0x500 | 2, 2000);
  EXPECT_EQ(chave.GetChave(), 5u);
  EXPECT_EQ(chave.GetModulo(), 2u);
  EXPECT_EQ(chave.GetOrigem().mesano, 2000);
}

}  // namespace
