/*
 * Checks the lookup of numbered message texts in one file per product, the message box built from
 * them and the two older readers. A test first creates a PastaMensagens, which gives it a private
 * registry and drive root, writes the message files there byte for byte, and then calls the
 * reader. Where boxes matter, a RoteiroMensagens is created before the call and records them, so
 * that their text, style, owner and number can be compared afterwards.
 */
#include "framework/Mensagens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/Produtos.h"
#include "framework/tests/PastaMensagens.h"
#include "win32/MessageBox.h"

namespace {

// The number takes the first eight columns, filled with zeros or blanks, and the text runs to the
// end of the line. The doubled backslash puts a backslash and an n in the file, not a line break:
// GetTextoMensagem turns the pair into a break, while GetMensagem hands it back as it is.
constexpr char kArquivoZR[] =
    "00012345Primeira linha\\nSegunda linha\r\n"
    "     310Número alinhado à direita\r\n"
    "00000311Com zeros à esquerda\r\n"
    "00000400\r\n"
    "00000020Barra\\nliteral nos antigos\r\n";

// "Não foi possível abrir ..." in CP1252 bytes.
constexpr char kErroAbertura[] =
    "N\xE3o foi poss\xEDvel abrir o arquivo texto de Mensagens C:\\Mensagens\\QVZRMens.txt. "
    "Caso o caminho esteja correto, atualize o arquivo.";

TEST(Mensagens, TextoPorNumero)
{
  PastaMensagens pasta;
  pasta.Grava("QVZRMens.txt", kArquivoZR);
  const struct {
    int numero;
    const char* texto;
  } casos[] = {
      {12345, "Primeira linha\nSegunda linha"},
      {310, "N\xFAmero alinhado \xE0 direita"},  // blanks before the number
      {311, "Com zeros \xE0 esquerda"},
      {20, "Barra\nliteral nos antigos"},
      {400, ""},  // the line holds only the number
      {999, ""},  // no line has it
  };
  RoteiroMensagens roteiro;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.numero);
    EXPECT_EQ(CQVMensagem::GetTextoMensagem(caso.numero, LINHA_PRODUTO_FINANCEIRO), caso.texto);
  }
  // A number without a line, such as 999, gives an empty text and no box; a missing file does
  // raise one.
  EXPECT_TRUE(roteiro.Mostradas().empty());
}

TEST(Mensagens, ArquivoDoProdutoDaLinha)
{
  PastaMensagens pasta;
  pasta.Grava("QVZRMens.txt", kArquivoZR);
  // Both files have number 12345, so a lookup in the wrong one would give another text. The
  // literal is split after \xE1 because b is a hex digit and would be read as part of the escape.
  pasta.Grava("QVYHMens.txt", "00012345Do cont\xE1" "bil\r\n");
  EXPECT_EQ(CQVMensagem::GetTextoMensagem(12345, 2), "Do cont\xE1" "bil");
}

TEST(Mensagens, ArquivoAusenteMostraErroEDaTextoVazio)
{
  PastaMensagens pasta;
  RoteiroMensagens roteiro;
  // The folder is registered but no file was written. The path in the expected error joins the
  // folder, QV, the product code ZR and Mens.txt.
  EXPECT_EQ(CQVMensagem::GetTextoMensagem(12345, LINHA_PRODUTO_FINANCEIRO), "");
  const std::vector<MensagemMostrada> mostradas = roteiro.Mostradas();
  ASSERT_EQ(mostradas.size(), 1u);
  EXPECT_EQ(mostradas[0].titulo, "Erro");
  EXPECT_EQ(mostradas[0].texto, kErroAbertura);
  EXPECT_EQ(mostradas[0].estilo, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(mostradas[0].dono, nullptr);
}

TEST(Mensagens, CaixaDaMensagem)
{
  PastaMensagens pasta;
  pasta.Grava("QVZRMens.txt", kArquivoZR);
  // The box text starts with the message, or with the unknown-error sentence and the number when
  // the lookup gives nothing. An erroSO other than 0 adds a line with its number and the system
  // text, whose closing CR LF ends up as one blank: "Access is denied.\r\n" becomes "Access is
  // denied. ".
  const struct {
    int numero;
    int erroSO;
    UINT estilo;
    const char* texto;
  } casos[] = {
      {12345, 0, MB_OK, "Primeira linha\nSegunda linha"},
      {999, 0, MB_YESNO, "Erro desconhecido encontrado. C\xF3" "digo (999)"},
      {311, 5, MB_OK | MB_ICONHAND, "Com zeros \xE0 esquerda\nErro do SO: 5 - Access is denied. "},
      {999, 32, MB_OK,
       "Erro desconhecido encontrado. C\xF3" "digo (999)\nErro do SO: 32 - The process cannot access the file because "
       "it is being used by another process. "},
      {311, 654321, MB_OK, "Com zeros \xE0 esquerda\nErro do SO: 654321 - "},  // no system text
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.numero);
    // Created anew in each turn, so the count of one box holds for each case by itself.
    RoteiroMensagens roteiro;
    CQVMensagem::MostraMensagem(caso.numero, LINHA_PRODUTO_FINANCEIRO, caso.erroSO, caso.estilo);
    const std::vector<MensagemMostrada> mostradas = roteiro.Mostradas();
    ASSERT_EQ(mostradas.size(), 1u);
    EXPECT_EQ(mostradas[0].texto, caso.texto);
    EXPECT_EQ(mostradas[0].titulo, "Sarvo Financeiro");
    EXPECT_EQ(mostradas[0].estilo, caso.estilo);  // the caller's style as it is
    EXPECT_EQ(mostradas[0].dono, nullptr);
  }
}

TEST(Mensagens, CaixaComArquivoAusenteMostraDuasCaixas)
{
  PastaMensagens pasta;
  RoteiroMensagens roteiro;
  // The lookup shows its file error first and returns an empty text, which then makes the second
  // box use the unknown-error sentence.
  CQVMensagem::MostraMensagem(12345, LINHA_PRODUTO_FINANCEIRO, 0, MB_OK);
  const std::vector<MensagemMostrada> mostradas = roteiro.Mostradas();
  ASSERT_EQ(mostradas.size(), 2u);
  EXPECT_EQ(mostradas[0].titulo, "Erro");
  EXPECT_EQ(mostradas[1].texto, "Erro desconhecido encontrado. C\xF3" "digo (12345)");
}

TEST(Mensagens, TextoDeErroDoSistema)
{
  EXPECT_EQ(CQVMensagem::GetTextoErroSistema(5), "Access is denied.\r\n");
  // The constant does not fit a positive int; the cast keeps its bits as a negative number, the
  // usual form of an HRESULT.
  EXPECT_EQ(CQVMensagem::GetTextoErroSistema(static_cast<int>(0x800706BA)), "The RPC server is unavailable.\r\n");
  EXPECT_EQ(CQVMensagem::GetTextoErroSistema(654321), "");
}

TEST(Mensagens, LeitoresAntigos)
{
  PastaMensagens pasta;
  pasta.Grava("QVZRMens.txt", kArquivoZR);
  // Number 310 is in both files with different texts, which shows which file each reader opened.
  pasta.Grava("qvkzmens.txt", "     310Do estoque\r\n");
  RoteiroMensagens roteiro;

  EXPECT_EQ(GetMensagem(310), "N\xFAmero alinhado \xE0 direita");
  EXPECT_EQ(GetMensagem(20), "Barra\\nliteral nos antigos");  // no line-break convention
  EXPECT_EQ(GetMensagem(999), "");

  char texto[192];
  // The filling proves that the reader ends the text itself and empties the buffer on failure,
  // instead of leaving what was there.
  std::memset(texto, 'X', sizeof texto);
  LeMensagemModulo(310, texto, "kz");
  EXPECT_STREQ(texto, "Do estoque");
  LeMensagemModulo(311, texto, "kz");
  EXPECT_STREQ(texto, "");  // emptied, number missing
  LeMensagemModulo(310, texto, "yh");
  EXPECT_STREQ(texto, "");  // file missing
  EXPECT_TRUE(roteiro.Mostradas().empty());  // the older readers fail silently
}

TEST(Mensagens, LeitoresAntigosSemPastaRegistrada)
{
  // The file exists, but without the registry value the readers have no folder to look in.
  PastaMensagens pasta(false);
  pasta.Grava("qvzrmens.txt", "00000310Texto\r\n");
  EXPECT_EQ(GetMensagem(310), "");
  char texto[192] = "X";
  LeMensagemModulo(310, texto, "zr");
  EXPECT_STREQ(texto, "");
}

// Lines are read 199 characters at a time, so a text comes to at most 191.
TEST(Mensagens, LeMensagemModuloLeLinhasDe199)
{
  PastaMensagens pasta;
  pasta.Grava("qvkzmens.txt", "00000030" + std::string(250, 'a') + "\r\n00000031fim\r\n");
  char texto[192];
  LeMensagemModulo(30, texto, "kz");
  EXPECT_EQ(std::string(texto), std::string(191, 'a'));
  LeMensagemModulo(31, texto, "kz");
  EXPECT_STREQ(texto, "fim");
}

// The text was copied whole into the caller's buffer, whatever its size.
TEST(Mensagens, LeMensagemModuloNaoEscrevePassandoDoBuffer)
{
  PastaMensagens pasta;
  pasta.Grava("qvkzmens.txt", "00000030" + std::string(100, 'a') + "\r\n");
  char texto[32];
  std::memset(texto, '#', sizeof texto);
  // The limit of 10 is smaller than the real array, so the byte after it can be inspected: nine
  // letters and the terminator fill positions 0 to 9, and position 10 must keep its '#'.
  LeMensagemModulo(30, texto, 10, "kz");
  EXPECT_EQ(std::string(texto), std::string(9, 'a'));
  EXPECT_EQ(texto[10], '#');
}

}  // namespace
