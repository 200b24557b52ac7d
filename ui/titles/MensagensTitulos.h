// The numbered messages of module "ZR" that the title dialogs show when
// they refuse an answer, with the texts kept here for a message file that
// lacks the number.
//
//   MENSAGENS_TITULOS.Mostra(MENSAGEM_SEM_VEZES);   // "Informe quantas vezes ..."
#pragma once

#include "framework/ui/MensagensZR.h"
#include "win32/WinTypes.h"

enum MensagemTitulos : WORD {
  MENSAGEM_VENCIMENTO_ANTES_EMISSAO = 128,
  MENSAGEM_SEM_FILIAL = 1008,
  MENSAGEM_SEM_TIPO_DOCUMENTO = 1010,
  MENSAGEM_PRIMEIRO_VENCIMENTO = 2018,
  MENSAGEM_SEM_CONTA = 2021,
  MENSAGEM_SEM_DOCUMENTO = 2023,
  MENSAGEM_SEM_GRADE = 2029,
  MENSAGEM_MES_LIMITE = 2141,
  MENSAGEM_SEM_VEZES = 2160,
  MENSAGEM_SEM_INTERVALO = 2161,
  MENSAGEM_DOCUMENTO_SEM_ESPACO = 2163,
  MENSAGEM_GRADE_VALOR_NF = 2171,
  MENSAGEM_FORA_DO_PERIODO = 2181,
  MENSAGEM_MES_FECHADO = 2182,
  MENSAGEM_VARIACAO_SUBSTITUICAO = 2202,
  MENSAGEM_PRIMEIRA_IGUAL_TOTAL = 2203,
  MENSAGEM_CONVERSAO_MOEDA = 2271,
};

extern const MensagensZR MENSAGENS_TITULOS;
