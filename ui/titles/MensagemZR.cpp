/*
 * Looks up a refusal's text in the module's messages, falls back to the wording kept here, and
 * shows it in a warning box.
 */
#include "ui/titles/MensagemZR.h"

#include <cstring>

#include "framework/Mensagens.h"
#include "mfc/AfxMensagem.h"
#include "win32/MessageBox.h"

namespace {

struct TextoPadrao {
  WORD numero;
  const char* texto;
};

// Shown when the message file has no text for the number.
constexpr TextoPadrao TEXTOS_PADRAO[] = {
    {MENSAGEM_VENCIMENTO_ANTERIOR, "O novo vencimento não pode ser anterior à data mínima permitida."},
};

}  // namespace

void MostraMensagemZR(WORD numero)
{
  char texto[192];
  LeMensagemModulo(numero, texto, "zr");
  // An empty text marks a missing number; 128 then takes the sentence from the table.
  if (texto[0] == '\0')
    for (const TextoPadrao& padrao : TEXTOS_PADRAO)
      if (padrao.numero == numero) std::strcpy(texto, padrao.texto);
  AfxMessageBox(texto, MB_OK | MB_ICONEXCLAMATION);
}
