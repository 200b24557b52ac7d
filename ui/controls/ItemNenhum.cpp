/*
 * Detects or switches the top item by comparing its text, so repeated calls add no second one and
 * an empty list stays empty.
 */
#include "ui/controls/ItemNenhum.h"

bool PrimeiroEhNenhum(const CComboBox& combo)
{
  if (combo.GetCount() <= 0) return false;
  CString primeiro;
  combo.GetLBText(0, primeiro);
  return primeiro == TEXTO_NENHUM;
}

void AjustaNenhum(CComboBox& combo, bool usa)
{
  if (combo.GetCount() <= 0) return;
  const bool temNenhum = PrimeiroEhNenhum(combo);
  if (usa && !temNenhum) combo.InsertString(0, TEXTO_NENHUM);
  if (!usa && temNenhum) combo.DeleteString(0);
}
