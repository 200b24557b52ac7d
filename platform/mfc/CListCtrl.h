// CListCtrl over a "SysListView32" window in report view: columns (title,
// alignment, width, order on screen) and items with a text per column,
// data, state and an image of the small image list. Changing an item's state tells the parent
// (LVN_ITEMCHANGING, LVN_ITEMCHANGED), as a user's click does.
//
//   lista.InsertColumn(0, "Código", LVCFMT_LEFT, 60);
//   int i = lista.InsertItem(lista.GetItemCount(), "0310-000123");
//   lista.SetItemText(i, 1, "1.234,56");
//   lista.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
//   lista.SetImageList(&marcas, LVSIL_SMALL);
//   lista.SetItem(i, 0, LVIF_IMAGE, nullptr, 0xFF, 0, 0, 0);  // no image
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CImageList;
struct ModeloLista;

constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  LPSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};

class CListCtrl : public CWnd {
public:
  DWORD SetExtendedStyle(DWORD estilo);
  DWORD GetExtendedStyle() const;
  int InsertColumn(int coluna, LPCSTR titulo, int formato = LVCFMT_LEFT, int largura = -1, int subitem = -1);
  BOOL DeleteColumn(int coluna);
  int GetColumnWidth(int coluna) const;
  BOOL SetColumnWidth(int coluna, int largura);
  // The columns in screen order; FALSE when `quantas` is not the count.
  BOOL GetColumnOrderArray(int* ordem, int quantas = -1) const;
  BOOL SetColumnOrderArray(int quantas, const int* ordem);
  int GetColumnCount() const;  // the header's item count

  // The list draws the small images; it does not own them. The former list.
  CImageList* SetImageList(CImageList* imagens, int tipo);
  CImageList* GetImageList(int tipo) const;

  int InsertItem(int item, LPCSTR texto);
  int InsertItem(int item, LPCSTR texto, int imagem);
  // The fields of `mascara` (LVIF_TEXT, LVIF_IMAGE, LVIF_STATE, LVIF_PARAM).
  BOOL SetItem(int item, int subitem, UINT mascara, LPCSTR texto, int imagem, UINT estado, UINT mascaraEstado, LPARAM dados);
  BOOL SetItem(const LVITEM* item);
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItemText(int item, int subitem, LPCSTR texto);
  CString GetItemText(int item, int subitem) const;
  BOOL SetItemData(int item, std::uintptr_t dados);
  std::uintptr_t GetItemData(int item) const;
  BOOL SetItemState(int item, UINT estado, UINT mascara);
  UINT GetItemState(int item, UINT mascara) const;
  int GetItemCount() const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  // The next item after `inicio` (-1: from the first) with every state of
  // `estado` (LVNI_SELECTED, LVNI_FOCUSED; LVNI_ALL: any item); -1 none.
  int GetNextItem(int inicio, int estado) const;
  int GetSelectedCount() const;
  // The item the user last selected by a click (-1: none).
  int GetSelectionMark() const;
  int SetSelectionMark(int item);
  // The item at a point of the client area; -1 when none.
  int HitTest(CPoint ponto, UINT* = nullptr) const;
  BOOL EnsureVisible(int, BOOL) { return TRUE; }
  void SetRedraw(BOOL = TRUE) {}

private:
  ModeloLista* Modelo() const;
};
