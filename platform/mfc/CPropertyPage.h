// CPropertyPage: a page of a property sheet (CPropertySheet.h), a dialog
// made from its template inside the sheet when it is first shown. The
// sheet tells it when it becomes the shown page (OnSetActive), when it
// stops being (OnKillActive: the base validates by data exchange, and
// FALSE keeps it shown), and when the sheet closes: OnApply (the base
// calls OnOK) for OK, OnReset (the base calls OnCancel) for Cancel.
// Tab, Enter and Escape in a page are the sheet's.
//
//   CDlgPPTreeCFRT pagina;               // : CPropertyPage(2054)
//   pagina.m_psp.dwFlags |= PSP_USETITLE;
//   pagina.m_psp.pszTitle = "Árvore";
//   folha.AddPage(&pagina);
#pragma once

#include "mfc/CDialog.h"

class CPropertySheet;

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_HASHELP = 0x0020;

struct PROPSHEETPAGE {
  DWORD dwSize = sizeof(PROPSHEETPAGE);
  DWORD dwFlags = PSP_DEFAULT;
  LPCSTR pszTitle = nullptr;
};

class CPropertyPage : public CDialog {
public:
  explicit CPropertyPage(UINT idModelo, UINT idTitulo = 0);

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel() { return TRUE; }
  void OnOK() override {}
  void OnCancel() override {}
  // Enables the sheet's Apply button.
  void SetModified(BOOL modificada = TRUE);

  BOOL PreTranslateMessage(MSG* msg) override;

  // The tab's title: m_psp.pszTitle with PSP_USETITLE, else the string of
  // the caption id, else the template's caption.
  CString Titulo() const;

  PROPSHEETPAGE m_psp;

private:
  friend class CPropertySheet;
  // Makes the page's window inside the sheet, at `area`.
  bool CriaNaFolha(CPropertySheet& folha, const CRect& area);

  UINT m_idTitulo;
  CPropertySheet* m_folha = nullptr;
  bool m_primeiraAtivacao = true;
};
