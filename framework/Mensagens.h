// The suite's numbered message texts: lookup in a product's message file
// "QV<code>Mens.txt" of the messages folder, the message box that shows
// one (titled with the product's name, with the system's text of an
// operating-system error appended), and the two readers of the older
// per-module files "qv<code>mens.txt".
//
// A line of a message file holds the number in its first 8 characters
// (leading blanks or zeros allowed) and the text from the 9th on; in the
// newer files a backslash followed by "n" stands for a line break.
//
//   CString texto = CQVMensagem::GetTextoMensagem(12345, LINHA_PRODUTO_FINANCEIRO);
//   CQVMensagem::MostraMensagem(12345, LINHA_PRODUTO_FINANCEIRO, ERROR_ACCESS_DENIED, MB_OK);
//   char antiga[192];
//   LeMensagemModulo(310, antiga, "zr");
#pragma once

#include <cstddef>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CQVMensagem {
public:
  virtual ~CQVMensagem() = default;

  // The text of `numero` in the message file of the product of row
  // `linhaProduto`, line breaks expanded; empty when no line has the
  // number. A file that cannot be opened shows the "Erro" box and gives
  // an empty text.
  static CString GetTextoMensagem(int numero, int linhaProduto);

  // Shows the text of `numero` (or the unknown-error text) in a box titled
  // with the product's name, without owner, in the caller's style.
  static void MostraMensagem(int numero, int linhaProduto, int erroSO, UINT estilo);

  // The system's text of a Win32 error or HRESULT; empty when it has none.
  static CString GetTextoErroSistema(int erro);

  // The text of a message box: `texto`, or the unknown-error text of
  // `numero` when it is empty; when `erroSO` is set, a new line with the
  // code and `textoErroSO` after it.
  static CString MontaTextoCaixa(const CString& texto, int numero, int erroSO, const CString& textoErroSO);
};

// Older reader: the text of `numero` in "qvzrmens.txt" of the messages
// folder; empty when no line has it or the file cannot be read.
CString GetMensagem(int numero);

// Older reader: the text of `numero` in "qv<modulo>mens.txt" of the messages
// folder, copied into `destino` (cut to `tamanho` - 1 bytes, terminated).
// `destino` is emptied first and stays empty when the file cannot be opened
// or the number is missing. Texts run to 191 bytes, so 192 always suffice.
void LeMensagemModulo(WORD numero, char* destino, std::size_t tamanho, const char* modulo);
template <std::size_t N>
void LeMensagemModulo(WORD numero, char (&destino)[N], const char* modulo)
{
  LeMensagemModulo(numero, destino, N, modulo);
}
