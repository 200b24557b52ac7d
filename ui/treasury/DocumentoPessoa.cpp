/*
 * Switches a document field between the 14 digits of a CNPJ and the 11 of a CPF; a null label is
 * skipped.
 */
#include "ui/treasury/DocumentoPessoa.h"

void MostraDocumentoPessoa(CQVEditMascara& documento, CWnd* rotulo, bool juridica)
{
  if (juridica)
    documento.SetMascara("11.111.111/1111-11", CQVEditMascara::VERIFICA_CNPJ);
  else
    documento.SetMascara("111.111.111-11", CQVEditMascara::VERIFICA_CPF);
  documento.SetWindowText("");
  if (rotulo != nullptr) rotulo->SetWindowText(juridica ? "CNPJ:" : "CPF:");
}
