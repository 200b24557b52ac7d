/*
 * Covers how CQVException finds its text and shows it. An exception carries either its own text or
 * a number looked up in the message file; ReportError turns that into a message box with the
 * product's title, an icon and an optional system error line, while GetErrorMessage copies the
 * text to a buffer. PastaMensagens supplies the message file, and RoteiroMensagens answers the
 * boxes and records them for the checks. The last test covers CQVExceptionEx, which is thrown by
 * value and just carries data.
 */
#include "framework/CQVException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/Produtos.h"
#include "framework/tests/PastaMensagens.h"
#include "mfc/CWinThread.h"
#include "win32/MessageBox.h"

namespace {

// The number has leading zeros and is found as 12345. The backslash and n are two separate
// characters in the file; reading turns them into a line break and drops the final CR LF.
constexpr char kArquivoZR[] = "00012345Saldo insuficiente\\nna conta\r\n";

// The only box a call showed.
MensagemMostrada CaixaDe(const RoteiroMensagens& roteiro)
{
  // EXPECT_EQ does not stop the function, so the empty list is handled below instead of calling
  // back() on it.
  const std::vector<MensagemMostrada> mostradas = roteiro.Mostradas();
  EXPECT_EQ(mostradas.size(), 1u);
  return mostradas.empty() ? MensagemMostrada{} : mostradas.back();
}

TEST(CQVException, TextoLidoNoPrimeiroPedidoEGuardado)
{
  PastaMensagens pasta;
  CQVException excecao(12345, LINHA_PRODUTO_FINANCEIRO, 0);
  pasta.Grava("QVZRMens.txt", kArquivoZR);  // after construction: read on demand
  EXPECT_EQ(excecao.GetTexto(), "Saldo insuficiente\nna conta");
  // With the file emptied, the second request can answer only from the text kept by the first.
  pasta.Grava("QVZRMens.txt", "");
  EXPECT_EQ(excecao.GetTexto(), "Saldo insuficiente\nna conta");
}

TEST(CQVException, ReportErrorMontaACaixa)
{
  PastaMensagens pasta;
  pasta.Grava("QVZRMens.txt", kArquivoZR);
  // A number of 0 with an empty text, and a number absent from the file, both fall back to the
  // generic message that quotes the number. A system error other than 0 adds one more line; 654321
  // has no description, yet its line still appears with nothing after the dash.
  const struct {
    const char* caso;
    int numero;
    const char* texto;  // null: built from the number
    int erroSO;
    // The accented byte ends its own literal because the letter d after it would otherwise be read
    // as another hexadecimal digit.
    const char* mostrado;
  } casos[] = {
      {"numero do arquivo", 12345, nullptr, 0, "Saldo insuficiente\nna conta"},
      {"texto proprio", 0, "Helper_SystemTimeToFileTime: SystemTimeToFileTime", 0,
       "Helper_SystemTimeToFileTime: SystemTimeToFileTime"},
      {"numero zero sem texto", 0, "", 0, "Erro desconhecido encontrado. C\xF3" "digo (0)"},
      {"numero ausente", 777, nullptr, 0, "Erro desconhecido encontrado. C\xF3" "digo (777)"},
      {"erro do SO 5", 12345, nullptr, 5, "Saldo insuficiente\nna conta\nErro do SO: 5 - Access is denied.\r\n"},
      {"erro do SO sem texto", 0, "x", 654321, "x\nErro do SO: 654321 - "},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CQVException* excecao = caso.texto != nullptr
                                ? new CQVException(CString(caso.texto), LINHA_PRODUTO_FINANCEIRO, caso.erroSO)
                                : new CQVException(caso.numero, LINHA_PRODUTO_FINANCEIRO, caso.erroSO);
    RoteiroMensagens roteiro({IDOK});
    EXPECT_EQ(excecao->ReportError(), IDOK);
    excecao->Delete();
    const MensagemMostrada caixa = CaixaDe(roteiro);
    EXPECT_EQ(caixa.texto, caso.mostrado);
    EXPECT_EQ(caixa.titulo, "Sarvo Financeiro");
    EXPECT_EQ(caixa.dono, nullptr);  // no thread object
  }
}

TEST(CQVException, TextoProprioNaoLeOArquivo)
{
  PastaMensagens pasta;  // no message file: reading it would show the "Erro" box
  RoteiroMensagens roteiro;
  CQVException excecao(CString("Falha na data"), LINHA_PRODUTO_FINANCEIRO, 0);
  excecao.ReportError();
  EXPECT_EQ(CaixaDe(roteiro).texto, "Falha na data");
}

TEST(CQVException, EstiloGanhaExclamacaoSemIcone)
{
  PastaMensagens pasta;
  // Icon styles share bits: adding the exclamation (0x30) to a hand (0x10) or a question mark
  // (0x20) would turn either into an exclamation. A style that already has an icon must therefore
  // pass unchanged, and the button bits are kept in every case.
  const struct {
    UINT estilo;
    UINT mostrado;
  } casos[] = {
      {MB_OK, MB_OK | MB_ICONEXCLAMATION},
      {MB_YESNO | MB_DEFBUTTON2, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION},
      {MB_OK | MB_ICONHAND, MB_OK | MB_ICONHAND},
      {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
      {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.estilo);
    RoteiroMensagens roteiro;
    CQVException(CString("x"), LINHA_PRODUTO_FINANCEIRO, 0).ReportError(caso.estilo, 99);
    EXPECT_EQ(CaixaDe(roteiro).estilo, caso.mostrado);
  }
}

TEST(CQVException, DonoEhAJanelaPrincipalDaThread)
{
  PastaMensagens pasta;
  // The application object becomes the current thread object, and its m_pMainWnd supplies the
  // owner of the box. With no such object the owner is null, as ReportErrorMontaACaixa checks.
  CWinApp aplicacao("Hospedeiro");
  CWnd janela(reinterpret_cast<HWND>(0x77));
  aplicacao.m_pMainWnd = &janela;
  RoteiroMensagens roteiro({IDNO});
  EXPECT_EQ(CQVException(CString("x"), 2, 0).ReportError(MB_YESNO), IDNO);
  const MensagemMostrada caixa = CaixaDe(roteiro);
  EXPECT_EQ(caixa.dono, reinterpret_cast<HWND>(0x77));
  EXPECT_EQ(caixa.titulo, "Sarvo Cont\xE1" "bil");  // the product's name, not the application's
}

TEST(CQVException, GetErrorMessageCortaNoBuffer)
{
  PastaMensagens pasta;
  CQVException excecao(CString("Saldo insuficiente"), LINHA_PRODUTO_FINANCEIRO, 0);
  char texto[16];
  // The filler shows how far the call writes: size 10 gives nine characters and a terminator, so
  // index 10 must still hold '#'.
  std::memset(texto, '#', sizeof texto);
  UINT contexto = 77;
  EXPECT_EQ(excecao.GetErrorMessage(texto, 10, &contexto), TRUE);
  EXPECT_STREQ(texto, "Saldo ins");
  EXPECT_EQ(texto[10], '#');
  // The help context is left as the caller set it.
  EXPECT_EQ(contexto, 77u);

  pasta.Grava("QVZRMens.txt", kArquivoZR);
  CQVException semTexto(999, LINHA_PRODUTO_FINANCEIRO, 0);
  // Number 999 is not in the file. Here the generic message of ReportError is not used: the call
  // fails and empties the buffer, unlike CQVEmailException, which leaves it alone.
  EXPECT_EQ(semTexto.GetErrorMessage(texto, sizeof texto), FALSE);
  EXPECT_STREQ(texto, "");
}

TEST(CQVException, LancadaComoPonteiroDeCException)
{
  PastaMensagens pasta;
  try {
    throw new CQVException(CString("x"), LINHA_PRODUTO_FINANCEIRO, 5);
  } catch (CException* erro) {
    char texto[8];
    EXPECT_EQ(erro->GetErrorMessage(texto, sizeof texto), TRUE);
    // The system error 5 does not appear in this text; ReportError alone adds that line, and
    // GetErroSO gives the code.
    EXPECT_STREQ(texto, "x");
    auto* qv = dynamic_cast<CQVException*>(erro);
    ASSERT_NE(qv, nullptr);
    EXPECT_EQ(qv->GetErroSO(), 5);
    erro->Delete();
  }
}

TEST(CQVExceptionEx, ValoresDevolvidosComoCopias)
{
  try {
    // Thrown by value and caught by reference, so no Delete is needed, unlike the exceptions
    // above.
    throw CQVExceptionEx(-3, 20, 30, CString("primeiro"), "segundo", 40);
  } catch (const CQVExceptionEx& excecao) {
    EXPECT_EQ(excecao.GetCodigo(), -3);
    EXPECT_EQ(excecao.GetValor2(), 20);
    EXPECT_EQ(excecao.GetValor3(), 30);
    EXPECT_EQ(excecao.GetTexto(), "primeiro");
    EXPECT_EQ(excecao.GetTexto2(), "segundo");
    EXPECT_EQ(excecao.GetValor4(), 40);
  }
  // A null second text is accepted and read back as an empty one.
  EXPECT_EQ(CQVExceptionEx(1, 0, 0, CString(), nullptr, 0).GetTexto2(), "");
}

}  // namespace
