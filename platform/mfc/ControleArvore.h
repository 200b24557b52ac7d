// The tree view window class "SysTreeView32": items with parent and
// children in order, text, data, images and state (expanded, selected).
// Selecting an item tells the parent with TVN_SELCHANGING (the parent may
// refuse by answering TRUE) and TVN_SELCHANGED; expanding one with
// TVN_ITEMEXPANDING and TVN_ITEMEXPANDED. A scripted user's pick
// (WM_ESCOLHA_USUARIO) is the row as shown, counted from 0 over the
// expanded items; a right click selects the row under the mouse and sends
// NM_RCLICK. The CTreeCtrl class (CTreeCtrl.h) works on this model.
#pragma once

#include <map>
#include <vector>

#include "mfc/ArvoreJanelas.h"

class CImageList;

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

// Where InsertItem puts an item: under no parent, or first, last or in
// alphabetical order among its siblings.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(std::intptr_t{-0x10000});
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(std::intptr_t{-0x0FFFF});
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(std::intptr_t{-0x0FFFE});
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(std::intptr_t{-0x0FFFD});

// Tree styles.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

// Item fields and states.
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;

// Expand actions.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

// How a selection changed.
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

// Notifications (WM_NOTIFY).
constexpr UINT TVN_SELCHANGING = static_cast<UINT>(-401);
constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
constexpr UINT TVN_ITEMEXPANDING = static_cast<UINT>(-405);
constexpr UINT TVN_ITEMEXPANDED = static_cast<UINT>(-406);

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  LPSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};

// Where a tree draws its rows (Retrato.cpp) and finds a clicked one.
constexpr LONG ALTURA_ITEM_ARVORE = 16;
constexpr LONG RECUO_ARVORE = 19;

struct ItemArvore {
  HTREEITEM pai = nullptr;  // null for a root item
  std::vector<HTREEITEM> filhos;
  CString texto;
  LPARAM dados = 0;
  int imagem = 0;
  int imagemSelecionada = 0;
  UINT estado = 0;
};

// A row as shown: the item and its depth (0 for a root item).
struct LinhaArvore {
  HTREEITEM item;
  int nivel;
};

struct ModeloArvore : ModeloControle {
  std::map<HTREEITEM, ItemArvore> itens;
  std::vector<HTREEITEM> raizes;
  HTREEITEM selecionado = nullptr;
  CImageList* imagens = nullptr;  // not owned
  std::uintptr_t proximo = 1;

  ItemArvore* Item(HTREEITEM item);
  const ItemArvore* Item(HTREEITEM item) const;
  // The children of the item (the roots for TVI_ROOT or null).
  std::vector<HTREEITEM>* Filhos(HTREEITEM item);
  // The rows shown: roots and the children of expanded items, in order.
  std::vector<LinhaArvore> Linhas() const;
};

void RegistraClasseArvore();
// Selects the item (null: none) as `acao` did; false when the parent refused.
bool SelecionaItemArvore(HWND arvore, HTREEITEM item, UINT acao);
// Expands, collapses or toggles the item, telling the parent; false when
// it is not an item of the tree.
bool ExpandeItemArvore(HWND arvore, HTREEITEM item, UINT acao);
