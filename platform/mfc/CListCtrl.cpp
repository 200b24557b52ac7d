/*
 * Implements the list control over a ModeloLista looked up from the window handle, which holds
 * columns, display order, rows and the selection mark. Methods fetch the model at each call and
 * give a neutral answer such as FALSE, 0 or -1 when there is none. Columns are addressed by index,
 * while the order array says where each is shown, so inserting or deleting a column must renumber
 * that array and shift the row texts together. Inserting or deleting rows likewise moves the
 * selection mark. State changes go through the shared MudaEstadoItemLista.
 */
#include "mfc/CListCtrl.h"

#include <algorithm>

#include "mfc/CImageList.h"

#include "mfc/ControlesPadrao.h"

ModeloLista* CListCtrl::Modelo() const { return ModeloDe<ModeloLista>(m_hWnd); }

// Replaces the whole style; to add one bit, a caller must combine it with GetExtendedStyle first.
DWORD CListCtrl::SetExtendedStyle(DWORD estilo)
{
  ModeloLista* m = Modelo();
  if (m == nullptr) return 0;
  const DWORD anterior = m->estiloEstendido;
  m->estiloEstendido = estilo;
  return anterior;
}

DWORD CListCtrl::GetExtendedStyle() const
{
  const ModeloLista* m = Modelo();
  return m ? m->estiloEstendido : 0;
}

int CListCtrl::InsertColumn(int coluna, LPCSTR titulo, int formato, int largura, int)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || coluna < 0) return -1;
  // An index past the end appends, and the index actually used is returned.
  const int onde = std::min<int>(coluna, static_cast<int>(m->colunas.size()));
  m->colunas.insert(m->colunas.begin() + onde, ColunaLista{CString(titulo), formato, largura < 0 ? 0 : largura});
  // The order array holds column indexes, so those at or after the new column move up before it is
  // added. With order {1, 0}, inserting at 1 gives {2, 0} and then {2, 1, 0}.
  for (int& o : m->ordem)
    if (o >= onde) ++o;
  m->ordem.insert(m->ordem.begin() + onde, onde);
  // Rows may hold fewer texts than there are columns. A row that ends before this column needs no
  // shift, since GetItemText reads a missing text as empty.
  for (ItemLista& item : m->itens)
    if (static_cast<int>(item.textos.size()) > onde) item.textos.insert(item.textos.begin() + onde, CString());
  return onde;
}

BOOL CListCtrl::DeleteColumn(int coluna)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || coluna < 0 || coluna >= static_cast<int>(m->colunas.size())) return FALSE;
  m->colunas.erase(m->colunas.begin() + coluna);
  // Removes the entry by value, not by place, and then closes the gap in the numbering: deleting
  // column 0 from {2, 0, 1} leaves {2, 1}, renumbered to {1, 0}.
  std::erase(m->ordem, coluna);
  for (int& o : m->ordem)
    if (o > coluna) --o;
  for (ItemLista& item : m->itens)
    if (static_cast<int>(item.textos.size()) > coluna) item.textos.erase(item.textos.begin() + coluna);
  return TRUE;
}

int CListCtrl::GetColumnWidth(int coluna) const
{
  const ModeloLista* m = Modelo();
  return m && coluna >= 0 && coluna < static_cast<int>(m->colunas.size()) ? m->colunas[static_cast<std::size_t>(coluna)].largura : 0;
}

BOOL CListCtrl::SetColumnWidth(int coluna, int largura)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || coluna < 0 || coluna >= static_cast<int>(m->colunas.size())) return FALSE;
  m->colunas[static_cast<std::size_t>(coluna)].largura = largura;
  PedePintura(m_hWnd);
  return TRUE;
}

BOOL CListCtrl::GetColumnOrderArray(int* ordem, int quantas) const
{
  const ModeloLista* m = Modelo();
  if (m == nullptr) return FALSE;
  const int n = static_cast<int>(m->ordem.size());
  // A count of -1 skips the size check; the caller's array must then have room for every column.
  if (quantas != -1 && quantas != n) return FALSE;
  std::copy(m->ordem.begin(), m->ordem.end(), ordem);
  return TRUE;
}

BOOL CListCtrl::SetColumnOrderArray(int quantas, const int* ordem)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || quantas != static_cast<int>(m->colunas.size())) return FALSE;
  std::vector<int> nova(ordem, ordem + quantas);
  std::vector<int> conferida = nova;
  // The sorted copy must read 0, 1, 2 and so on, which proves each column appears exactly once.
  // {0, 0, 2} fails at the second place and the current order stays. The renumbering in
  // InsertColumn and DeleteColumn relies on this.
  std::sort(conferida.begin(), conferida.end());
  for (int i = 0; i < quantas; ++i)
    if (conferida[static_cast<std::size_t>(i)] != i) return FALSE;
  m->ordem = std::move(nova);
  return TRUE;
}

int CListCtrl::GetColumnCount() const
{
  const ModeloLista* m = Modelo();
  return m ? static_cast<int>(m->colunas.size()) : 0;
}

// Only the pointer is stored, so the image list must outlive its use by the control. A null answer
// means either no earlier list or a type other than LVSIL_SMALL.
CImageList* CListCtrl::SetImageList(CImageList* imagens, int tipo)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || tipo != LVSIL_SMALL) return nullptr;
  CImageList* anterior = m->imagensPequenas;
  m->imagensPequenas = imagens;
  PedePintura(m_hWnd);
  return anterior;
}

CImageList* CListCtrl::GetImageList(int tipo) const
{
  const ModeloLista* m = Modelo();
  return m != nullptr && tipo == LVSIL_SMALL ? m->imagensPequenas : nullptr;
}

int CListCtrl::InsertItem(int item, LPCSTR texto, int imagem)
{
  const int onde = InsertItem(item, texto);
  // A result of 0 or more proves the model exists, so it is used here without a null check.
  if (onde >= 0) Modelo()->itens[static_cast<std::size_t>(onde)].imagem = imagem;
  return onde;
}

BOOL CListCtrl::SetItem(int item, int subitem, UINT mascara, LPCSTR texto, int imagem, UINT estado, UINT mascaraEstado,
                        LPARAM dados)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || item < 0 || item >= static_cast<int>(m->itens.size()) || subitem < 0) return FALSE;
  if ((mascara & LVIF_TEXT) != 0 && !SetItemText(item, subitem, texto != nullptr ? texto : "")) return FALSE;
  ItemLista& alvo = m->itens[static_cast<std::size_t>(item)];
  // Image and data belong to the row, not to a cell: for another subitem these bits are ignored
  // and the call can still succeed.
  if ((mascara & LVIF_IMAGE) != 0 && subitem == 0) alvo.imagem = imagem;
  if ((mascara & LVIF_PARAM) != 0 && subitem == 0) alvo.dados = dados;
  if ((mascara & (LVIF_IMAGE | LVIF_TEXT)) != 0) PedePintura(m_hWnd);
  // State comes last because its result becomes the answer; if it fails, the text, image and data
  // already set remain.
  if ((mascara & LVIF_STATE) != 0) return SetItemState(item, estado, mascaraEstado);
  return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* item)
{
  return item != nullptr && SetItem(item->iItem, item->iSubItem, item->mask, item->pszText, item->iImage, item->state,
                                    item->stateMask, item->lParam);
}

BOOL CListCtrl::GetItem(LVITEM* item) const
{
  const ModeloLista* m = Modelo();
  if (item == nullptr || m == nullptr || item->iItem < 0 || item->iItem >= static_cast<int>(m->itens.size())) return FALSE;
  const ItemLista& origem = m->itens[static_cast<std::size_t>(item->iItem)];
  // cchTextMax counts the terminator, so "Correio" with a limit of 5 is cut to "Corr". Fields not
  // named in the mask are left untouched.
  if ((item->mask & LVIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
    const CString texto = GetItemText(item->iItem, item->iSubItem);
    const int n = std::min(texto.GetLength(), item->cchTextMax - 1);
    std::copy_n(static_cast<const char*>(texto), n, item->pszText);
    item->pszText[n] = '\0';
  }
  if ((item->mask & LVIF_IMAGE) != 0) item->iImage = origem.imagem;
  if ((item->mask & LVIF_STATE) != 0) item->state = origem.estado & item->stateMask;
  if ((item->mask & LVIF_PARAM) != 0) item->lParam = origem.dados;
  return TRUE;
}

int CListCtrl::GetSelectionMark() const
{
  const ModeloLista* m = Modelo();
  return m ? m->marcaSelecao : -1;
}

int CListCtrl::SetSelectionMark(int item)
{
  ModeloLista* m = Modelo();
  if (m == nullptr) return -1;
  const int anterior = m->marcaSelecao;
  // An index outside the rows clears the mark to -1 instead of failing.
  m->marcaSelecao = item >= 0 && item < static_cast<int>(m->itens.size()) ? item : -1;
  return anterior;
}

int CListCtrl::HitTest(CPoint ponto, UINT*) const { return ItemListaNoPonto(m_hWnd, ponto); }

int CListCtrl::InsertItem(int item, LPCSTR texto)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || item < 0) return -1;
  const int onde = std::min<int>(item, static_cast<int>(m->itens.size()));
  ItemLista novo;
  // At least one text is made even before any column exists, so that the assignment to textos[0]
  // is valid.
  novo.textos.resize(std::max<std::size_t>(1, m->colunas.size()));
  novo.textos[0] = texto;
  m->itens.insert(m->itens.begin() + onde, std::move(novo));
  // The mark follows its row: with the mark at 2, inserting at 1 moves it to 3. A mark of -1 is
  // below any insertion index and stays.
  if (m->marcaSelecao >= onde) ++m->marcaSelecao;
  PedePintura(m_hWnd);
  return onde;
}

BOOL CListCtrl::SetItemText(int item, int subitem, LPCSTR texto)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || item < 0 || item >= static_cast<int>(m->itens.size()) || subitem < 0) return FALSE;
  std::vector<CString>& textos = m->itens[static_cast<std::size_t>(item)].textos;
  // The row grows on demand: setting subitem 3 on a row with one text makes four, with 1 and 2
  // empty. The subitem is not checked against the column count.
  if (static_cast<int>(textos.size()) <= subitem) textos.resize(static_cast<std::size_t>(subitem) + 1);
  textos[static_cast<std::size_t>(subitem)] = texto;
  return TRUE;
}

CString CListCtrl::GetItemText(int item, int subitem) const
{
  const ModeloLista* m = Modelo();
  if (m == nullptr || item < 0 || item >= static_cast<int>(m->itens.size()) || subitem < 0) return CString();
  const std::vector<CString>& textos = m->itens[static_cast<std::size_t>(item)].textos;
  return subitem < static_cast<int>(textos.size()) ? textos[static_cast<std::size_t>(subitem)] : CString();
}

BOOL CListCtrl::SetItemData(int item, std::uintptr_t dados)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || item < 0 || item >= static_cast<int>(m->itens.size())) return FALSE;
  m->itens[static_cast<std::size_t>(item)].dados = static_cast<LPARAM>(dados);
  return TRUE;
}

std::uintptr_t CListCtrl::GetItemData(int item) const
{
  const ModeloLista* m = Modelo();
  // 0 is also the answer for a bad index, so it cannot be told from stored data of 0.
  return m && item >= 0 && item < static_cast<int>(m->itens.size()) ? static_cast<std::uintptr_t>(m->itens[static_cast<std::size_t>(item)].dados) : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT estado, UINT mascara)
{
  // Item -1 means every row. A row that fails turns the answer to FALSE but does not stop the
  // others, and an empty list answers TRUE.
  if (item == -1) {
    BOOL todos = TRUE;
    for (int i = 0; i < GetItemCount(); ++i) todos &= MudaEstadoItemLista(m_hWnd, i, estado, mascara) ? TRUE : FALSE;
    return todos;
  }
  return MudaEstadoItemLista(m_hWnd, item, estado, mascara) ? TRUE : FALSE;
}

UINT CListCtrl::GetItemState(int item, UINT mascara) const
{
  const ModeloLista* m = Modelo();
  return m && item >= 0 && item < static_cast<int>(m->itens.size()) ? m->itens[static_cast<std::size_t>(item)].estado & mascara : 0;
}

int CListCtrl::GetItemCount() const
{
  const ModeloLista* m = Modelo();
  return m ? static_cast<int>(m->itens.size()) : 0;
}

BOOL CListCtrl::DeleteItem(int item)
{
  ModeloLista* m = Modelo();
  if (m == nullptr || item < 0 || item >= static_cast<int>(m->itens.size())) return FALSE;
  m->itens.erase(m->itens.begin() + item);
  // Deleting the marked row clears the mark; deleting one above it pulls the mark up, from 3 to 2
  // when row 1 goes.
  if (m->marcaSelecao == item) m->marcaSelecao = -1;
  else if (m->marcaSelecao > item) --m->marcaSelecao;
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
  ModeloLista* m = Modelo();
  if (m == nullptr) return FALSE;
  m->itens.clear();
  m->marcaSelecao = -1;
  return TRUE;
}

int CListCtrl::GetNextItem(int inicio, int estado) const
{
  const ModeloLista* m = Modelo();
  if (m == nullptr) return -1;
  // Every state asked for must be on: LVNI_SELECTED and LVNI_FOCUSED.
  const UINT pedido = ((estado & LVNI_SELECTED) != 0 ? LVIS_SELECTED : 0) | ((estado & LVNI_FOCUSED) != 0 ? LVIS_FOCUSED : 0);
  // The search starts after inicio, so -1 begins at row 0 and passing back the last answer walks
  // through the matches. If neither flag is given, pedido is 0 and the next row matches whatever
  // its state.
  for (int i = std::max(inicio + 1, 0); i < static_cast<int>(m->itens.size()); ++i)
    if ((m->itens[static_cast<std::size_t>(i)].estado & pedido) == pedido) return i;
  return -1;
}

int CListCtrl::GetSelectedCount() const
{
  const ModeloLista* m = Modelo();
  if (m == nullptr) return 0;
  return static_cast<int>(std::count_if(m->itens.begin(), m->itens.end(), [](const ItemLista& i) { return (i.estado & LVIS_SELECTED) != 0; }));
}
