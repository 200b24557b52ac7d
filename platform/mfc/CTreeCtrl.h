// CTreeCtrl over a "SysTreeView32" window (ControleArvore.h): items
// inserted under a parent after a sibling (TVI_FIRST, TVI_LAST, TVI_SORT),
// with text, data and images of the normal image list; expanding,
// selecting (TVN_SELCHANGED to the parent) and walking the tree.
//
//   HTREEITEM raiz = arvore.InsertItem("Itens");
//   arvore.InsertItem("1.03  JKL", raiz);
//   arvore.Expand(raiz, TVE_EXPAND);
//   arvore.SelectItem(arvore.GetChildItem(raiz));
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "mfc/ControleArvore.h"

constexpr int TVSIL_NORMAL = 0;

// What GetNextItem walks to.
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_CARET = 0x0009;

struct TVINSERTSTRUCT {
  HTREEITEM hParent = nullptr;
  HTREEITEM hInsertAfter = nullptr;
  TVITEM item;
};

class CTreeCtrl : public CWnd {
public:
  HTREEITEM InsertItem(const TVINSERTSTRUCT* insercao);
  HTREEITEM InsertItem(UINT mascara, LPCSTR texto, int imagem, int imagemSelecionada, UINT estado, UINT mascaraEstado,
                       LPARAM dados, HTREEITEM pai, HTREEITEM depoisDe);
  HTREEITEM InsertItem(LPCSTR texto, HTREEITEM pai = TVI_ROOT, HTREEITEM depoisDe = TVI_LAST);
  HTREEITEM InsertItem(LPCSTR texto, int imagem, int imagemSelecionada, HTREEITEM pai = TVI_ROOT, HTREEITEM depoisDe = TVI_LAST);
  // The item and everything under it.
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();

  BOOL Expand(HTREEITEM item, UINT acao);
  BOOL SelectItem(HTREEITEM item);
  HTREEITEM GetSelectedItem() const;

  HTREEITEM GetNextItem(HTREEITEM item, UINT relacao) const;
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
  BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
  UINT GetCount() const;

  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCSTR texto);
  std::uintptr_t GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, std::uintptr_t dados);
  BOOL GetItemImage(HTREEITEM item, int& imagem, int& imagemSelecionada) const;
  BOOL SetItemImage(HTREEITEM item, int imagem, int imagemSelecionada);
  UINT GetItemState(HTREEITEM item, UINT mascara) const;
  BOOL SetItemState(HTREEITEM item, UINT estado, UINT mascara);

  // The tree draws the images; it does not own them. The former list.
  CImageList* SetImageList(CImageList* imagens, int tipo);
  CImageList* GetImageList(int tipo) const;

private:
  ModeloArvore* Modelo() const;
  ItemArvore* Item(HTREEITEM item);
  const ItemArvore* Item(HTREEITEM item) const;
};
