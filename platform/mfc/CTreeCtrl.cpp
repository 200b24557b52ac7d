/*
 * Edits and queries a tree held in a ModeloArvore that is found through the window handle. Handles
 * are keys into m->itens; each item stores its parent's handle and an ordered list of child
 * handles, and top-level handles sit in m->raizes. Insertion and deletion must keep the lists and
 * the map in step, since other methods follow handles from one to the other unchecked. Selecting
 * and expanding are passed to SelecionaItemArvore and ExpandeItemArvore, and changes to text,
 * images or structure end with a call to PedePintura.
 */
#include "mfc/CTreeCtrl.h"

#include <algorithm>
#include <strings.h>

ModeloArvore* CTreeCtrl::Modelo() const { return ModeloDe<ModeloArvore>(m_hWnd); }

ItemArvore* CTreeCtrl::Item(HTREEITEM item)
{
  ModeloArvore* m = Modelo();
  return m != nullptr ? m->Item(item) : nullptr;
}

const ItemArvore* CTreeCtrl::Item(HTREEITEM item) const
{
  const ModeloArvore* m = Modelo();
  return m != nullptr ? m->Item(item) : nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insercao)
{
  ModeloArvore* m = Modelo();
  if (m == nullptr || insercao == nullptr) return nullptr;
  std::vector<HTREEITEM>* irmaos = m->Filhos(insercao->hParent);
  // A parent without a child list is refused before anything is changed.
  if (irmaos == nullptr) return nullptr;
  const TVITEM& dados = insercao->item;
  ItemArvore novo;
  // Top-level items store null as parent, which is what ends the climb through pai in DeleteItem.
  novo.pai = insercao->hParent == TVI_ROOT ? nullptr : insercao->hParent;
  // Only fields flagged in the mask are read; the rest keep the defaults of ItemArvore.
  if ((dados.mask & TVIF_TEXT) != 0 && dados.pszText != nullptr) novo.texto = dados.pszText;
  if ((dados.mask & TVIF_PARAM) != 0) novo.dados = dados.lParam;
  if ((dados.mask & TVIF_IMAGE) != 0) novo.imagem = dados.iImage;
  if ((dados.mask & TVIF_SELECTEDIMAGE) != 0) novo.imagemSelecionada = dados.iSelectedImage;
  // Takes just the bits named by stateMask. The selected bit is dropped because the selection is
  // kept in m->selecionado, so an insertion cannot select.
  if ((dados.mask & TVIF_STATE) != 0) novo.estado = dados.state & dados.stateMask & ~TVIS_SELECTED;

  const HTREEITEM depoisDe = insercao->hInsertAfter;
  // The end is the default: it serves TVI_LAST, null and a handle that is not among these
  // siblings.
  auto onde = irmaos->end();
  if (depoisDe == TVI_FIRST) {
    onde = irmaos->begin();
  } else if (depoisDe == TVI_SORT) {
    // Goes before the first sibling that compares greater without regard to case, so equal texts
    // keep their order of insertion. "b" among "A" and "C" lands before "C". This relies on the
    // siblings being sorted already.
    onde = std::find_if(irmaos->begin(), irmaos->end(),
                        [&](HTREEITEM i) { return strcasecmp(m->Item(i)->texto, novo.texto) > 0; });
  } else if (depoisDe != TVI_LAST && depoisDe != nullptr) {
    const auto irmao = std::find(irmaos->begin(), irmaos->end(), depoisDe);
    if (irmao != irmaos->end()) onde = irmao + 1;
  }
  // The handle is a running number cast to a pointer type, not an address, and must not be
  // dereferenced. Deleting items does not step the counter back, so an old handle does not come to
  // name a new item.
  const HTREEITEM handle = reinterpret_cast<HTREEITEM>(m->proximo++);
  irmaos->insert(onde, handle);
  m->itens.emplace(handle, std::move(novo));
  PedePintura(m_hWnd);
  return handle;
}

HTREEITEM CTreeCtrl::InsertItem(UINT mascara, LPCSTR texto, int imagem, int imagemSelecionada, UINT estado, UINT mascaraEstado,
                                LPARAM dados, HTREEITEM pai, HTREEITEM depoisDe)
{
  TVINSERTSTRUCT insercao;
  insercao.hParent = pai;
  insercao.hInsertAfter = depoisDe;
  insercao.item.mask = mascara;
  // The cast only satisfies the field's type; the other overload reads the text and does not write
  // to it.
  insercao.item.pszText = const_cast<LPSTR>(texto);
  insercao.item.iImage = imagem;
  insercao.item.iSelectedImage = imagemSelecionada;
  insercao.item.state = estado;
  insercao.item.stateMask = mascaraEstado;
  insercao.item.lParam = dados;
  return InsertItem(&insercao);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR texto, HTREEITEM pai, HTREEITEM depoisDe)
{
  // The zeros have no effect, because the mask names just the text.
  return InsertItem(TVIF_TEXT, texto, 0, 0, 0, 0, 0, pai, depoisDe);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR texto, int imagem, int imagemSelecionada, HTREEITEM pai, HTREEITEM depoisDe)
{
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, texto, imagem, imagemSelecionada, 0, 0, 0, pai, depoisDe);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
  ModeloArvore* m = Modelo();
  if (m == nullptr) return FALSE;
  // Null counts as the root here, so passing a null handle empties the whole tree.
  if (item == TVI_ROOT || item == nullptr) return DeleteAllItems();
  const ItemArvore* alvo = m->Item(item);
  if (alvo == nullptr) return FALSE;
  // The selection leaves first, so the parent hears of it while the tree is whole.
  for (HTREEITEM i = m->selecionado; i != nullptr; i = m->Item(i)->pai)
    if (i == item) {
      // Reached when the selected item is the deleted one or lies anywhere below it, as the loop
      // climbs from the selection through the parents.
      SelecionaItemArvore(m_hWnd, nullptr, TVC_UNKNOWN);
      break;
    }
  std::vector<HTREEITEM> pendentes{item};
  // Detaches the item from its siblings while alvo still exists; the loop below erases it from the
  // map.
  std::erase(*m->Filhos(alvo->pai), item);
  while (!pendentes.empty()) {
    const HTREEITEM i = pendentes.back();
    pendentes.pop_back();
    const auto it = m->itens.find(i);
    // Child handles are copied out before the erase destroys their list. For A with children B and
    // C, pendentes goes from A to B, C, then to B, then empty, with no recursion however deep the
    // tree.
    pendentes.insert(pendentes.end(), it->second.filhos.begin(), it->second.filhos.end());
    // Covers a selection still inside the branch; left alone, it would name an erased item, and
    // the climb in a later DeleteItem would follow it.
    if (m->selecionado == i) m->selecionado = nullptr;
    m->itens.erase(it);
  }
  PedePintura(m_hWnd);
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
  ModeloArvore* m = Modelo();
  if (m == nullptr) return FALSE;
  // Deselects while the items still exist; selecionado is set to null again below in case the call
  // left a selection.
  if (m->selecionado != nullptr) SelecionaItemArvore(m_hWnd, nullptr, TVC_UNKNOWN);
  m->itens.clear();
  m->raizes.clear();
  m->selecionado = nullptr;
  PedePintura(m_hWnd);
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT acao) { return ExpandeItemArvore(m_hWnd, item, acao) ? TRUE : FALSE; }

BOOL CTreeCtrl::SelectItem(HTREEITEM item) { return SelecionaItemArvore(m_hWnd, item, TVC_UNKNOWN) ? TRUE : FALSE; }

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
  const ModeloArvore* m = Modelo();
  return m != nullptr ? m->selecionado : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT relacao) const
{
  ModeloArvore* m = Modelo();
  if (m == nullptr) return nullptr;
  // The root and caret relations are answered before the lookup, so item may be null for them.
  if (relacao == TVGN_ROOT) return m->raizes.empty() ? nullptr : m->raizes.front();
  if (relacao == TVGN_CARET) return m->selecionado;
  const ItemArvore* i = m->Item(item);
  if (i == nullptr) return nullptr;
  switch (relacao) {
    case TVGN_PARENT: return i->pai;
    case TVGN_CHILD: return i->filhos.empty() ? nullptr : i->filhos.front();
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      // Items hold no sibling links, so neighbours come from a linear search in the parent's list.
      // The item is expected to be there, as InsertItem puts every handle in both places.
      const std::vector<HTREEITEM>& irmaos = *m->Filhos(i->pai);
      const auto it = std::find(irmaos.begin(), irmaos.end(), item);
      if (relacao == TVGN_NEXT) return it + 1 != irmaos.end() ? *(it + 1) : nullptr;
      return it != irmaos.begin() ? *(it - 1) : nullptr;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      // Visible neighbours follow the order of the rows, not the sibling list. An item without a
      // row gives null.
      const std::vector<LinhaArvore> linhas = m->Linhas();
      const auto it = std::find_if(linhas.begin(), linhas.end(), [item](const LinhaArvore& l) { return l.item == item; });
      if (it == linhas.end()) return nullptr;
      if (relacao == TVGN_NEXTVISIBLE) return it + 1 != linhas.end() ? (it + 1)->item : nullptr;
      return it != linhas.begin() ? (it - 1)->item : nullptr;
    }
    default: return nullptr;
  }
}

UINT CTreeCtrl::GetCount() const
{
  const ModeloArvore* m = Modelo();
  // itens holds items of every level, so this is not just the number of roots.
  return m != nullptr ? static_cast<UINT>(m->itens.size()) : 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
  const ItemArvore* i = Item(item);
  return i != nullptr ? i->texto : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCSTR texto)
{
  ItemArvore* i = Item(item);
  if (i == nullptr) return FALSE;
  i->texto = texto != nullptr ? texto : "";
  PedePintura(m_hWnd);
  return TRUE;
}

std::uintptr_t CTreeCtrl::GetItemData(HTREEITEM item) const
{
  const ItemArvore* i = Item(item);
  // A result of 0 can mean either a missing item or a stored 0.
  return i != nullptr ? static_cast<std::uintptr_t>(i->dados) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, std::uintptr_t dados)
{
  ItemArvore* i = Item(item);
  if (i == nullptr) return FALSE;
  i->dados = static_cast<LPARAM>(dados);
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& imagem, int& imagemSelecionada) const
{
  const ItemArvore* i = Item(item);
  // On FALSE both output arguments keep their former values.
  if (i == nullptr) return FALSE;
  imagem = i->imagem;
  imagemSelecionada = i->imagemSelecionada;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int imagem, int imagemSelecionada)
{
  ItemArvore* i = Item(item);
  if (i == nullptr) return FALSE;
  i->imagem = imagem;
  i->imagemSelecionada = imagemSelecionada;
  PedePintura(m_hWnd);
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mascara) const
{
  const ItemArvore* i = Item(item);
  return i != nullptr ? i->estado & mascara : 0;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT estado, UINT mascara)
{
  if (Item(item) == nullptr) return FALSE;
  // Expansion and selection go through their own calls rather than being written as bits. A
  // request to clear the selected bit leaves the selection as it is.
  if ((mascara & TVIS_EXPANDED) != 0) Expand(item, (estado & TVIS_EXPANDED) != 0 ? TVE_EXPAND : TVE_COLLAPSE);
  if ((mascara & TVIS_SELECTED) != 0 && (estado & TVIS_SELECTED) != 0) SelectItem(item);
  // Looked up again because the calls above can change the tree, which would leave an earlier
  // pointer stale.
  ItemArvore* i = Item(item);
  if (i == nullptr) return FALSE;
  const UINT outros = mascara & ~(TVIS_EXPANDED | TVIS_SELECTED);
  // Replaces the masked bits and keeps the others: state 1100 with mask 0110 and new bits 0010
  // gives 1000 | 0010 = 1010.
  i->estado = (i->estado & ~outros) | (estado & outros);
  PedePintura(m_hWnd);
  return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* imagens, int tipo)
{
  ModeloArvore* m = Modelo();
  if (m == nullptr || tipo != TVSIL_NORMAL) return nullptr;
  // The tree stores the pointer without taking ownership: the list must outlive its use here, and
  // the former one goes back to the caller unfreed.
  CImageList* anterior = m->imagens;
  m->imagens = imagens;
  PedePintura(m_hWnd);
  return anterior;
}

CImageList* CTreeCtrl::GetImageList(int tipo) const
{
  const ModeloArvore* m = Modelo();
  return m != nullptr && tipo == TVSIL_NORMAL ? m->imagens : nullptr;
}
