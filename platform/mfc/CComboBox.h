// CComboBox over a "ComboBox" window: items with data, the selection and
// the text of the edit part. SelectString and FindString search from the
// item after `inicio` (-1: from the first), wrapping round, for the first
// text that begins with the given one, without regard to case.
//
//   combo.ResetContent();
//   combo.AddString("(Nenhum)");
//   combo.SelectString(-1, "bra");
#pragma once

#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CComboBox : public CWnd {
public:
  int AddString(LPCSTR texto) { return Envia(CB_ADDSTRING, 0, texto); }
  int InsertString(int indice, LPCSTR texto) { return Envia(CB_INSERTSTRING, indice, texto); }
  int DeleteString(UINT indice) { return Envia(CB_DELETESTRING, static_cast<int>(indice), nullptr); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int indice) { return Envia(CB_SETCURSEL, indice, nullptr); }
  int GetLBTextLen(int indice) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(indice))); }
  void GetLBText(int indice, CString& texto) const;
  int GetLBText(int indice, LPSTR destino) const
  {
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(indice), reinterpret_cast<LPARAM>(destino)));
  }
  std::uintptr_t GetItemData(int indice) const { return static_cast<std::uintptr_t>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(indice))); }
  int SetItemData(int indice, std::uintptr_t dados) { return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(indice), static_cast<LPARAM>(dados))); }
  int FindString(int inicio, LPCSTR texto) const { return Envia(CB_FINDSTRING, inicio, texto); }
  int FindStringExact(int inicio, LPCSTR texto) const { return Envia(CB_FINDSTRINGEXACT, inicio, texto); }
  int SelectString(int inicio, LPCSTR texto) { return Envia(CB_SELECTSTRING, inicio, texto); }
  // Reserves room; the items grow as added.
  int InitStorage(int, UINT) { return 0; }
  void SetRedraw(BOOL = TRUE) {}

private:
  int Envia(UINT mensagem, int indice, LPCSTR texto) const
  {
    return static_cast<int>(SendMessage(mensagem, static_cast<WPARAM>(static_cast<std::intptr_t>(indice)), reinterpret_cast<LPARAM>(texto)));
  }
};
