// The numbered messages of module "ZR" that the cheque dialogs show when
// they refuse a field, with the texts kept here for a message file that
// lacks the number.
//
//   MENSAGENS_CHEQUES.Mostra(MENSAGEM_SEM_BANCO);   // "Informe o banco do cheque."
#pragma once

#include "framework/ui/MensagensZR.h"
#include "win32/WinTypes.h"

enum MensagemCheques : WORD {
  MENSAGEM_VALOR_ZERADO = 1001,
  MENSAGEM_SEM_BANCO = 2119,
  MENSAGEM_SEM_AGENCIA = 2233,
  MENSAGEM_SEM_CONTA = 2234,
  MENSAGEM_SEM_DIGITO = 2235,
  MENSAGEM_SEM_NUMERO = 2236,
  MENSAGEM_CPF_CNPJ_INVALIDO = 2237,
  MENSAGEM_VENCIMENTO_DIFERENTE = 2251,
};

extern const MensagensZR MENSAGENS_CHEQUES;
