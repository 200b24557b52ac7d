/*
 * Shows the message file's text in a warning box; an empty text selects `textoPadrao`.
 */
#include "ui/titles/QVMensagem.h"

#include "framework/Mensagens.h"
#include "mfc/AfxMensagem.h"

void QVMensagem(WORD numero, const char* modulo, const char* textoPadrao)
{
  char texto[192];
  LeMensagemModulo(numero, texto, modulo);
  AfxMessageBox(texto[0] != '\0' ? texto : textoPadrao, MB_OK | MB_ICONEXCLAMATION);
}
