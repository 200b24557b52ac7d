// CListCtrl over a "SysListView32" window in report view: columns (title,
// alignment, width, order on screen) and items with a text per column,
// data and state. Changing an item's state tells the parent
// (LVN_ITEMCHANGING, LVN_ITEMCHANGED), as a user's click does.
//
//   lista.InsertColumn(0, "Código", LVCFMT_LEFT, 60);
//   int i = lista.InsertItem(lista.GetItemCount(), "0310-000123");
//   lista.SetItemText(i, 1, "1.234,56");
//   lista.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"

struct ModeloLista;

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

  int InsertItem(int item, LPCSTR texto);
  BOOL SetItemText(int item, int subitem, LPCSTR texto);
  CString GetItemText(int item, int subitem) const;
  BOOL SetItemData(int item, std::uintptr_t dados);
  std::uintptr_t GetItemData(int item) const;
  BOOL SetItemState(int item, UINT estado, UINT mascara);
  UINT GetItemState(int item, UINT mascara) const;
  int GetItemCount() const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  // The next item after `inicio` (-1: from the first) with the state; -1 none.
  int GetNextItem(int inicio, int estado) const;
  int GetSelectedCount() const;
  BOOL EnsureVisible(int, BOOL) { return TRUE; }
  void SetRedraw(BOOL = TRUE) {}

private:
  ModeloLista* Modelo() const;
};
