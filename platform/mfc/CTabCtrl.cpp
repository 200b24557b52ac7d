/*
 * Keeps the titles and the selected index in a ModeloAbas that each method looks up by window
 * handle, so the object holds no tab data of its own. When the lookup gives null, methods answer
 * -1, 0 or an empty text.
 */
#include "mfc/CTabCtrl.h"

#include <algorithm>

#include "mfc/ControlesPadrao.h"

int CTabCtrl::InsertItem(int indice, LPCSTR titulo)
{
  ModeloAbas* m = ModeloDe<ModeloAbas>(m_hWnd);
  if (m == nullptr || indice < 0) return -1;
  const int onde = std::min<int>(indice, static_cast<int>(m->abas.size()));
  m->abas.insert(m->abas.begin() + onde, CString(titulo));
  // The first tab becomes the selected one. Later insertions at or before the selection move the
  // index along with its tab: atual 1 and onde 0 give 2.
  if (m->atual < 0) m->atual = 0;
  else if (m->atual >= onde && m->abas.size() > 1) ++m->atual;
  return onde;
}

int CTabCtrl::GetItemCount() const
{
  const ModeloAbas* m = ModeloDe<ModeloAbas>(m_hWnd);
  return m ? static_cast<int>(m->abas.size()) : 0;
}

int CTabCtrl::GetCurSel() const
{
  const ModeloAbas* m = ModeloDe<ModeloAbas>(m_hWnd);
  return m ? m->atual : -1;
}

int CTabCtrl::SetCurSel(int indice)
{
  ModeloAbas* m = ModeloDe<ModeloAbas>(m_hWnd);
  if (m == nullptr || indice < 0 || indice >= static_cast<int>(m->abas.size())) return -1;
  const int anterior = m->atual;
  m->atual = indice;
  return anterior;
}

CString CTabCtrl::GetItemText(int indice) const
{
  const ModeloAbas* m = ModeloDe<ModeloAbas>(m_hWnd);
  return m && indice >= 0 && indice < static_cast<int>(m->abas.size()) ? m->abas[static_cast<std::size_t>(indice)] : CString();
}
