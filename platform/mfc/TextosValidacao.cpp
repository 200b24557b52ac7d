/*
 * Builds a validation prompt: the enum value selects a template, which is copied with %1 and %2
 * replaced by the arguments.
 */
#include "mfc/TextosValidacao.h"

namespace {

const char* Modelo(PromptValidacao qual)
{
  switch (qual) {
    case PromptValidacao::Inteiro: return "Digite um número inteiro.";
    case PromptValidacao::InteiroPositivo: return "Digite um número inteiro positivo.";
    case PromptValidacao::InteiroNaFaixa: return "Digite um número inteiro entre %1 e %2.";
    case PromptValidacao::MaximoCaracteres: return "Digite no máximo %1 caracteres.";
  }
  return "";
}

}  // namespace

CString TextoValidacao(PromptValidacao qual, const CString& primeiro, const CString& segundo)
{
  CString texto;
  for (const char* c = Modelo(qual); *c != '\0'; ++c) {
    // Looking at c[1] stays in bounds because the terminator follows the last character. A %
    // before anything else is copied as it is.
    if (c[0] == '%' && (c[1] == '1' || c[1] == '2')) {
      texto += c[1] == '1' ? primeiro : segundo;
      ++c;
    } else {
      texto += *c;
    }
  }
  return texto;
}
