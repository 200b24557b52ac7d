// The numbered messages of module "ZR" that the classification panel shows,
// with the texts kept here for a message file that lacks the number.
//
//   MENSAGENS_CLASSIFICACAO.Mostra(MENSAGEM_SEM_LINHAS);
#pragma once

#include "framework/ui/MensagensZR.h"
#include "win32/WinTypes.h"

enum MensagemClassificacao : WORD {
  MENSAGEM_SEM_FILIAL_TITULO = 2016,
  MENSAGEM_SILENCIOSA = 2084,
  MENSAGEM_DIFERENCA_VALOR = 2106,
  MENSAGEM_SEM_LINHAS = 2126,
  MENSAGEM_COMPLEMENTO_INVALIDO = 2139,
  MENSAGEM_HISTORICO_OBRIGATORIO = 2172,
};

extern const MensagensZR MENSAGENS_CLASSIFICACAO;
