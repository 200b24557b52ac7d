// The prompts of the data exchange's validation, in Portuguese, in one
// table: %1 and %2 stand for the arguments.
//
//   AfxMessageBox(TextoValidacao(PromptValidacao::InteiroNaFaixa, "0", "100"));
#pragma once

#include "mfc/CString.h"

enum class PromptValidacao {
  Inteiro,
  InteiroPositivo,
  InteiroNaFaixa,     // %1 to %2
  MaximoCaracteres,   // %1 characters
};

CString TextoValidacao(PromptValidacao qual, const CString& primeiro = CString(), const CString& segundo = CString());
