/*
 * Checks what AfxMessageBox shows: the icon added to the style, the title and the owner window.
 * Each test creates a RoteiroMensagens before the call, which takes the box's place, and then
 * reads from it what was shown. Title and owner depend on whether a CWinApp is alive and on which
 * thread asks.
 */
#include "mfc/AfxMensagem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "mfc/CWinThread.h"

namespace {

std::string NomeDoPrograma()
{
  char caminho[4096] = {};
  // readlink adds no terminator and returns -1 on failure, which here gives an empty name.
  const ssize_t lidos = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
  const std::string texto(caminho, lidos > 0 ? static_cast<std::size_t>(lidos) : 0);
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, keeping the whole text.
  return texto.substr(texto.rfind('/') + 1);
}

TEST(AfxMensagem, IconePadraoConformeOsBotoes)
{
  // Yes/no boxes gain the question icon, OK and OK/cancel the exclamation, retry/cancel none. An
  // icon the caller chose is kept.
  const struct {
    UINT estilo;
    UINT mostrado;
  } casos[] = {
      {MB_OK, MB_OK | MB_ICONEXCLAMATION},
      {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
      {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION},
      {MB_RETRYCANCEL, MB_RETRYCANCEL},
      {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
      {MB_YESNO | MB_ICONHAND, MB_YESNO | MB_ICONHAND},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.estilo);
    // A new script per case keeps the count at one.
    RoteiroMensagens roteiro;
    AfxMessageBox("texto", caso.estilo);
    ASSERT_EQ(roteiro.Mostradas().size(), 1u);
    EXPECT_EQ(roteiro.Mostradas()[0].estilo, caso.mostrado);
  }
}

TEST(AfxMensagem, SemAplicacaoTituloEhONomeDoProgramaESemDono)
{
  // Holds only while no other test in the process leaves an application object alive.
  ASSERT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetThread(), nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  RoteiroMensagens roteiro({IDNO});
  EXPECT_EQ(AfxMessageBox("Confirma?", MB_YESNO), IDNO);
  ASSERT_EQ(roteiro.Mostradas().size(), 1u);
  EXPECT_EQ(roteiro.Mostradas()[0].titulo, NomeDoPrograma());
  EXPECT_EQ(roteiro.Mostradas()[0].dono, nullptr);
}

TEST(AfxMensagem, AplicacaoDaTituloEJanelaPrincipalDaThread)
{
  RoteiroMensagens roteiro;
  {
    // The block ends the application before the checks for null below. The handle is just a value
    // to compare: no window is created for it.
    CWinApp aplicacao("Sarvo Financeiro");
    CWnd janela(reinterpret_cast<HWND>(0x4321));
    aplicacao.m_pMainWnd = &janela;
    AfxMessageBox("da thread principal");

    // Another thread has no thread object, so no main window.
    std::thread([] { AfxMessageBox("de outra thread"); }).join();
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetThread(), nullptr);

  // The second thread was joined inside the block, so the order of the two messages is fixed.
  const std::vector<MensagemMostrada> mostradas = roteiro.Mostradas();
  ASSERT_EQ(mostradas.size(), 2u);
  EXPECT_EQ(mostradas[0].titulo, "Sarvo Financeiro");
  EXPECT_EQ(mostradas[0].dono, reinterpret_cast<HWND>(0x4321));
  EXPECT_EQ(mostradas[1].titulo, "Sarvo Financeiro");
  EXPECT_EQ(mostradas[1].dono, nullptr);
}

}  // namespace
