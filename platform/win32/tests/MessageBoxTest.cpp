/*
 * Checks MessageBoxA without a screen: it answers from the innermost RoteiroMensagens, or with the
 * default button when no scripted answer is left. The script also records each box shown, with
 * owner, texts, style and answer, including boxes from other threads. A box of unknown type is
 * neither recorded nor uses up an answer.
 */
#include "win32/MessageBox.h"

#include <gtest/gtest.h>

#include <thread>

#include "win32/LastError.h"

namespace {

// Turns a number into an owner handle that can be recognised in the record; no window stands
// behind it.
HWND Janela(std::uintptr_t valor)
{
  return reinterpret_cast<HWND>(valor);
}

TEST(MessageBox, SemRoteiroRespondeOBotaoPadrao)
{
  // The MB_DEFBUTTON flag picks by position among the buttons of the type: the second of abort,
  // retry and ignore is IDRETRY.
  const struct {
    UINT estilo;
    int resposta;
  } casos[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONEXCLAMATION, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first one
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.estilo);
    EXPECT_EQ(MessageBoxA(nullptr, "texto", "titulo", caso.estilo), caso.resposta);
  }
}

TEST(MessageBox, RoteiroDaAsRespostasEmOrdemEGuardaAsCaixas)
{
  // Two answers for three boxes, so the last one falls back to its default button.
  RoteiroMensagens roteiro({IDNO, IDCANCEL});
  EXPECT_EQ(MessageBoxA(Janela(0x10), "Apagar?", "Sarvo Financeiro", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Gravar?", "Sarvo Financeiro", MB_YESNOCANCEL), IDCANCEL);
  // Script used up: the default button.
  EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);

  const std::vector<MensagemMostrada> mostradas = roteiro.Mostradas();
  ASSERT_EQ(mostradas.size(), 3u);
  EXPECT_EQ(mostradas[0].dono, Janela(0x10));
  EXPECT_EQ(mostradas[0].texto, "Apagar?");
  EXPECT_EQ(mostradas[0].titulo, "Sarvo Financeiro");
  EXPECT_EQ(mostradas[0].estilo, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(mostradas[0].resposta, IDNO);
  EXPECT_EQ(mostradas[1].dono, nullptr);
  EXPECT_EQ(mostradas[1].texto, "Gravar?");
  // A null text is recorded as empty, but a null title as "Error".
  EXPECT_EQ(mostradas[2].texto, "");
  EXPECT_EQ(mostradas[2].titulo, "Error");
  EXPECT_EQ(mostradas[2].resposta, IDCANCEL);
  EXPECT_EQ(roteiro.RespostasPendentes(), 0u);
}

TEST(MessageBox, RoteirosAninhadosDevolvemOAnterior)
{
  RoteiroMensagens externo({IDYES});
  {
    RoteiroMensagens interno({IDNO});
    // IDNO is not the default of this box, so it must come from the inner script.
    EXPECT_EQ(MessageBoxA(nullptr, "interno", "t", MB_YESNO), IDNO);
    EXPECT_EQ(interno.Mostradas().size(), 1u);
  }
  EXPECT_EQ(MessageBoxA(nullptr, "externo", "t", MB_YESNO), IDYES);
  // IDYES is also the default answer, so the record is what proves that the outer script is back
  // in use, and that the inner box did not reach it.
  ASSERT_EQ(externo.Mostradas().size(), 1u);
  EXPECT_EQ(externo.Mostradas()[0].texto, "externo");
}

TEST(MessageBox, CaixaDeOutraThreadEntraNoRoteiro)
{
  RoteiroMensagens roteiro;
  roteiro.Responde(IDRETRY);
  int resposta = 0;
  // The default here would be IDCANCEL, so IDRETRY shows that the script serves this thread too.
  // The join comes before resposta is read.
  std::thread([&resposta] { resposta = MessageBoxA(nullptr, "de fora", "t", MB_RETRYCANCEL | MB_DEFBUTTON2); }).join();
  EXPECT_EQ(resposta, IDRETRY);
  ASSERT_EQ(roteiro.Mostradas().size(), 1u);
  EXPECT_EQ(roteiro.Mostradas()[0].texto, "de fora");
}

TEST(MessageBox, TipoDeCaixaDesconhecidoFalhaSemMostrar)
{
  RoteiroMensagens roteiro({IDOK});
  SetLastError(0);
  // The button types end at 6, MB_CANCELTRYCONTINUE, so 7 names no set of buttons.
  EXPECT_EQ(MessageBoxA(nullptr, "x", "t", 0x7), 0);
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_TRUE(roteiro.Mostradas().empty());
  EXPECT_EQ(roteiro.RespostasPendentes(), 1u);
}

}  // namespace
