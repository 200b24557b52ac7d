/*
 * Asks for the item's length first, so the buffer always fits the text; a negative length gives an
 * empty string.
 */
#include "mfc/CComboBox.h"

#include <vector>

void CComboBox::GetLBText(int indice, CString& texto) const
{
  const int tamanho = GetLBTextLen(indice);
  if (tamanho < 0) {
    texto.Empty();
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(tamanho) + 1);
  GetLBText(indice, buffer.data());
  texto = CString(buffer.data(), tamanho);
}
