/*
 * Checks task memory and the text form of GUIDs. BlocosTarefaVivos counts the blocks not yet
 * freed, and StringFromCLSID takes its text from the same memory, so a caller that forgets to free
 * it shows up in that count.
 */
#include "com/MemoriaTarefa.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "com/Guid.h"

namespace {

TEST(MemoriaTarefa, ContagemDeVivosVoltaAZero)
{
  const LONG antes = BlocosTarefaVivos();
  void* a = CoTaskMemAlloc(16);
  // A block of zero bytes is still a block: not null, counted, and in need of freeing.
  void* vazio = CoTaskMemAlloc(0);
  void* crescido = CoTaskMemRealloc(nullptr, 8);  // allocates
  ASSERT_NE(a, nullptr);
  ASSERT_NE(vazio, nullptr);
  ASSERT_NE(crescido, nullptr);
  EXPECT_EQ(BlocosTarefaVivos(), antes + 3);

  std::memcpy(crescido, "abcdefgh", 8);
  // Growing may move the block, so the old pointer is replaced. The contents stay and the count
  // does not change, since one block takes the place of another.
  crescido = CoTaskMemRealloc(crescido, 4096);
  ASSERT_NE(crescido, nullptr);
  EXPECT_EQ(std::memcmp(crescido, "abcdefgh", 8), 0);
  EXPECT_EQ(BlocosTarefaVivos(), antes + 3);

  EXPECT_EQ(CoTaskMemRealloc(vazio, 0), nullptr);  // frees
  CoTaskMemFree(a);
  CoTaskMemFree(nullptr);
  { const MemoriaTarefaPtr<void> dono(crescido); }
  // Three blocks went, by a realloc to zero, a free and the owner's destructor. Freeing null must
  // not lower the count.
  EXPECT_EQ(BlocosTarefaVivos(), antes);
}

// {B249084E-AF79-11D2-B63D-00A0C9B6FAC6}
constexpr CLSID kRecPag = MontaGuid(0xB249084E, 0xAF79, 0x11D2, {0xB6, 0x3D, 0x00, 0xA0, 0xC9, 0xB6, 0xFA, 0xC6});
// {0059B74E-85A6-11D1-8DC1-000001020723}: leading zeros kept.
constexpr CLSID kFilial = MontaGuid(0x0059B74E, 0x85A6, 0x11D1, {0x8D, 0xC1, 0x00, 0x00, 0x01, 0x02, 0x07, 0x23});

TEST(TextoDoGuid, FormaDoRegistroEmMaiusculasComChaves)
{
  const struct {
    GUID guid;
    const char* esperado;
  } casos[] = {
      {kRecPag, "{B249084E-AF79-11D2-B63D-00A0C9B6FAC6}"},
      {kFilial, "{0059B74E-85A6-11D1-8DC1-000001020723}"},
      {GUID_NULL, "{00000000-0000-0000-0000-000000000000}"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(TextoDoGuid(caso.guid), caso.esperado);
    LPOLESTR largo = nullptr;
    ASSERT_EQ(StringFromCLSID(caso.guid, &largo), S_OK);
    // Owns the text from here on, so each turn of the loop frees its block even when the
    // comparison below fails.
    const MemoriaTarefaPtr<OLECHAR> dono(largo);
    // Widening char by char is correct because the expected text is plain ASCII.
    const std::u16string esperado(caso.esperado, caso.esperado + std::strlen(caso.esperado));
    EXPECT_EQ(std::u16string(largo), esperado);
  }
}

TEST(StringFromCLSID, TextoEmMemoriaDeTarefaQueOChamadorLibera)
{
  const LONG antes = BlocosTarefaVivos();
  LPOLESTR texto = nullptr;
  ASSERT_EQ(StringFromCLSID(kRecPag, &texto), S_OK);
  EXPECT_EQ(BlocosTarefaVivos(), antes + 1);
  CoTaskMemFree(texto);
  EXPECT_EQ(BlocosTarefaVivos(), antes);
  EXPECT_EQ(StringFromCLSID(kRecPag, nullptr), E_INVALIDARG);
}

}  // namespace
