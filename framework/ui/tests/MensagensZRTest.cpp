/*
 * Checks which text a message number resolves to and how the resulting box is shown. The fixture
 * writes a message file into a PastaMensagens before each test, and MENSAGENS combines that file
 * with the small table built in here. Boxes are recorded by a RoteiroMensagens, so they can be
 * inspected afterwards.
 */
#include "framework/ui/MensagensZR.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/tests/PastaMensagens.h"
#include "win32/MessageBox.h"

namespace {

// 2160 is also in the fixture's file and 2161 is not, which separates the two sources.
constexpr TextoPadraoMensagem TEXTOS[] = {
    {2160, "Texto da tabela"},
    {2161, "Outro texto da tabela"},
};
constexpr MensagensZR MENSAGENS{TEXTOS};

class MensagensZRTest : public testing::Test {
protected:
  // Each line is a number padded to eight digits, followed directly by its text.
  MensagensZRTest() { pasta_.Grava("qvzrmens.txt", "00002160Texto do arquivo\r\n00000128Só no arquivo\r\n"); }

  PastaMensagens pasta_;
};

// The file's text wins; then the caller's own text; then the table's.
TEST_F(MensagensZRTest, OrdemDosTextos)
{
  const struct {
    WORD numero;
    const char* textoPadrao;
    const char* esperado;
  } casos[] = {
      {2160, nullptr, "Texto do arquivo"},
      {2160, "Texto do chamador", "Texto do arquivo"},
      {128, nullptr, "Só no arquivo"},
      {2161, nullptr, "Outro texto da tabela"},
      {2161, "Texto do chamador", "Texto do chamador"},
      {77, "Texto do chamador", "Texto do chamador"},
      {77, nullptr, "Mensagem 77."},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(std::string(MENSAGENS.Texto(caso.numero, caso.textoPadrao)), caso.esperado)
        << caso.numero << " / " << (caso.textoPadrao ? caso.textoPadrao : "sem texto do chamador");
}

TEST(MensagensZR, TabelaSemArquivo)
{
  // A folder with no file written to it, so the table answers even for 2160.
  PastaMensagens semArquivo;
  EXPECT_EQ(std::string(MENSAGENS.Texto(2160)), "Texto da tabela");
}

TEST_F(MensagensZRTest, MostraComExclamacao)
{
  // Must exist before the boxes are shown in order to record them.
  RoteiroMensagens roteiro;
  MENSAGENS.Mostra(2161);
  MostraRecusa("Recusa sem número");
  const auto mostradas = roteiro.Mostradas();
  ASSERT_EQ(mostradas.size(), 2u);
  EXPECT_EQ(mostradas[0].texto, "Outro texto da tabela");
  EXPECT_EQ(mostradas[1].texto, "Recusa sem número");
  for (const MensagemMostrada& caixa : mostradas) EXPECT_EQ(caixa.estilo, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace
