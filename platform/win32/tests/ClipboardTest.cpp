/*
 * Checks the clipboard and the global memory blocks that carry its data. Text is copied into a
 * block, the block is handed over with SetClipboardData between OpenClipboard and CloseClipboard,
 * and another window reads it back. The fixture compares the count of live blocks before and after
 * each test, so a mistake in ownership shows up even when the text is right.
 */
#include "win32/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The number only tells windows apart; no real window stands behind the handle.
HWND Janela(std::uintptr_t numero) { return reinterpret_cast<HWND>(numero); }

// The block belongs to the caller until SetClipboardData accepts it. Its bytes are reached only
// between GlobalLock and GlobalUnlock.
HGLOBAL Bloco(const void* bytes, std::size_t tamanho)
{
  const HGLOBAL bloco = GlobalAlloc(GMEM_MOVEABLE, tamanho);
  std::memcpy(GlobalLock(bloco), bytes, tamanho);
  GlobalUnlock(bloco);
  return bloco;
}

// The extra byte copies the terminator, which marks the end of CF_TEXT data.
HGLOBAL BlocoDeTexto(const char* texto) { return Bloco(texto, std::strlen(texto) + 1); }

// Every test starts and ends with the clipboard closed and empty, and with
// no block left alive.
class ClipboardTest : public ::testing::Test {
protected:
  void SetUp() override { vivos_ = BlocosGlobaisVivos(); }
  void TearDown() override
  {
    // Emptying makes the clipboard free what it still holds; without it those blocks would count
    // as lost.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(BlocosGlobaisVivos(), vivos_) << "a block was lost or freed twice";
  }

  // Live blocks when the test began, a baseline rather than an assumed zero.
  std::size_t vivos_ = 0;
};

TEST_F(ClipboardTest, TextoPostoPorUmaJanelaELidoPorOutra)
{
  ASSERT_TRUE(OpenClipboard(Janela(1)));
  // Emptying comes before the data is set, and it makes the opening window the owner that is
  // checked below.
  ASSERT_TRUE(EmptyClipboard());
  const HGLOBAL bloco = BlocoDeTexto("23790.12345");
  EXPECT_EQ(SetClipboardData(CF_TEXT, bloco), bloco);
  ASSERT_TRUE(CloseClipboard());

  EXPECT_EQ(GetClipboardOwner(), Janela(1));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(TextoDoClipboard(Janela(2)), "23790.12345");
  EXPECT_EQ(TextoDoClipboard(Janela(3)), "23790.12345") << "reading leaves the text there";
}

TEST_F(ClipboardTest, SoUmaJanelaAMantemAberta)
{
  ASSERT_TRUE(OpenClipboard(Janela(1)));
  EXPECT_TRUE(OpenClipboard(Janela(1))) << "the same window again";
  EXPECT_FALSE(OpenClipboard(Janela(2)));
  EXPECT_EQ(TextoDoClipboard(Janela(2)), "");
  EXPECT_TRUE(CloseClipboard());
  // Two opens by the same window were undone by one close, so a second close has nothing to do.
  EXPECT_FALSE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(Janela(2)));
  EXPECT_TRUE(CloseClipboard());
}

// Outside an open clipboard nothing changes and the block stays the
// caller's to free.
TEST_F(ClipboardTest, FechadaNaoAceitaNemEmprestaDados)
{
  const HGLOBAL bloco = BlocoDeTexto("1");
  EXPECT_EQ(SetClipboardData(CF_TEXT, bloco), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  GlobalFree(bloco);
}

// The clipboard owns what it was given: a replaced or emptied block is
// freed by it, once.
TEST_F(ClipboardTest, BlocosSubstituidosOuEsvaziadosSaoLiberados)
{
  ASSERT_TRUE(OpenClipboard(Janela(1)));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, BlocoDeTexto("primeiro"));
  const HGLOBAL segundo = BlocoDeTexto("segundo");
  SetClipboardData(CF_TEXT, segundo);
  EXPECT_EQ(SetClipboardData(CF_TEXT, segundo), segundo) << "the same block again is kept";
  // Only "segundo" is alive: "primeiro" was freed when it was replaced, and setting the same
  // handle again neither freed nor copied it.
  EXPECT_EQ(BlocosGlobaisVivos(), vivos_ + 1);
  EXPECT_EQ(GetClipboardData(CF_TEXT), segundo);
  EmptyClipboard();
  EXPECT_EQ(BlocosGlobaisVivos(), vivos_);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// A block without a terminator is read to its end and no further.
TEST_F(ClipboardTest, TextoSemTerminadorParaNoFimDoBloco)
{
  ASSERT_TRUE(OpenClipboard(Janela(1)));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Bloco("12345", 3));
  CloseClipboard();
  EXPECT_EQ(TextoDoClipboard(Janela(2)), "123");
}

TEST(MemoriaGlobalTest, BlocoZeradoDoTamanhoPedido)
{
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), nullptr);
  const HGLOBAL bloco = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_NE(bloco, nullptr);
  EXPECT_EQ(GlobalSize(bloco), 4u);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(bloco));
  // The OR is zero only if all four bytes are, though the allocation did not ask for zeroed
  // memory.
  EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
  GlobalUnlock(bloco);
  EXPECT_EQ(GlobalFree(bloco), nullptr);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

}  // namespace
