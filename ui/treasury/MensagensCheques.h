// The numbered messages of module "ZR" that the cheque dialogs show when
// they refuse a field: the text of the module's message file, or the text
// kept here when the file lacks the number.
//
//   MostraMensagemCheques(MENSAGEM_SEM_BANCO);   // "Informe o banco do cheque."
#pragma once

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

// Shows it with the exclamation icon.
void MostraMensagemCheques(MensagemCheques numero);
