/*
 * Finds the text for a numbered refusal and shows it; Mostra goes through MostraRecusa, so
 * numbered and unnumbered refusals look alike.
 */
#include "framework/ui/MensagensZR.h"

#include "framework/Mensagens.h"
#include "mfc/AfxMensagem.h"
#include "win32/MessageBox.h"

CString MensagensZR::Texto(WORD numero, const char* textoPadrao) const
{
  char texto[256];
  LeMensagemModulo(numero, texto, "zr");
  // An empty buffer counts as no text for this number, and the caller's defaults take over.
  if (texto[0] != '\0') return CString(texto);
  if (textoPadrao != nullptr) return CString(textoPadrao);
  for (const TextoPadraoMensagem& padrao : textosPadrao_)
    if (padrao.numero == numero) return CString(padrao.texto);
  CString desconhecida;
  desconhecida.Format("Mensagem %u.", static_cast<unsigned>(numero));
  return desconhecida;
}

void MensagensZR::Mostra(WORD numero, const char* textoPadrao) const { MostraRecusa(Texto(numero, textoPadrao)); }

void MostraRecusa(const char* texto) { AfxMessageBox(texto, MB_OK | MB_ICONEXCLAMATION); }
