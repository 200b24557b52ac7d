// The numbered messages of module "ZR" that the classification panel shows:
// the text of the module's message file, or the one kept here when the
// file lacks the number.
//
//   MostraMensagemClassificacao(MENSAGEM_SEM_LINHAS);
#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

enum MensagemClassificacao : WORD {
  MENSAGEM_SEM_FILIAL_TITULO = 2016,
  MENSAGEM_SILENCIOSA = 2084,
  MENSAGEM_DIFERENCA_VALOR = 2106,
  MENSAGEM_SEM_LINHAS = 2126,
  MENSAGEM_COMPLEMENTO_INVALIDO = 2139,
  MENSAGEM_HISTORICO_OBRIGATORIO = 2172,
};

CString TextoMensagemClassificacao(WORD numero);
// Shows it with the exclamation icon.
void MostraMensagemClassificacao(WORD numero);
// Shows a refusal that has no number.
void MostraRecusaClassificacao(const char* texto);
