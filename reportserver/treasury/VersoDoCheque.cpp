/*
 * Turns the text CMontaVerso composes for a cheque into one line of bounded length.
 */
#include "reportserver/treasury/VersoDoCheque.h"

#include <cstring>

namespace {

constexpr int MAXIMO_VERSO = 511;
constexpr int CORTE_VERSO = 502;
constexpr int LIMITE_GERA_VERSO = 1000;

}  // namespace

CString VersoEmUmaLinha(CString verso)
{
  verso.Remove('\n');
  // The search resumes after the three characters put in: "a\rb" becomes "a / b" and goes on from
  // index 4.
  for (int retorno = verso.Find('\r'); retorno > 0; retorno = verso.Find('\r', retorno + 3))
    verso = verso.Left(retorno) + " / " + verso.Mid(retorno + 1);
  // The 502 characters kept and the 9 of " e outros" make exactly 511.
  if (verso.GetLength() > MAXIMO_VERSO)
    verso = verso.Left(CORTE_VERSO) + " e outros";
  return verso;
}

CString VersoDoCheque(CMontaVerso& verso, const REG_CHEQUE_EMPRESA& cheque, BSTR textos, BYTE transacao)
{
  static_assert(sizeof(tagREG_CHEQUEPS) == sizeof(REG_CHEQUE_EMPRESA));
  tagREG_CHEQUEPS registro{};
  std::memcpy(&registro, &cheque, sizeof registro);
  try {
    return VersoEmUmaLinha(verso.GeraVerso(registro, textos, FALSE, transacao, LIMITE_GERA_VERSO));
  } catch (const ErroVerso&) {
    return CString();
  }
}
