// CPropertySheet: pages in a tab control over the OK and "Cancelar"
// buttons (and "Aplicar" unless PSH_NOAPPLYNOW), run modally like a
// dialog. The sheet's window is made from a template built when it opens
// (IDD_FOLHA_PROPRIEDADES, the id a scripted user's script attaches to),
// sized to the largest page. A page's window is made the first time it is
// shown; choosing another tab asks the shown page OnKillActive (FALSE
// keeps it) and then the new one OnSetActive. OK asks the shown page
// OnKillActive and every page made OnApply, then ends with IDOK; Cancel
// calls OnReset on every page made and ends with IDCANCEL.
//
// Under a scripted user a sheet runs the script queued for its template;
// without one, once open it presses the button of the next answer queued
// for a property sheet (RoteiroUsuario::RespondeFolhas), or fails the test
// with its caption, tabs, shown page and buttons when none is queued.
//
//   CPropertySheet folha("Preferências");
//   folha.m_psh.dwFlags |= PSH_NOAPPLYNOW;
//   folha.AddPage(&baixa);
//   folha.AddPage(&arvore);
//   if (folha.DoModal() == IDOK) ...
#pragma once

#include <vector>

#include "mfc/CDialog.h"
#include "mfc/CPropertyPage.h"
#include "mfc/CTabCtrl.h"

constexpr UINT IDD_FOLHA_PROPRIEDADES = 1006;
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
constexpr UINT ID_APPLY_NOW = 0x3021;

constexpr DWORD PSH_DEFAULT = 0x0000;
constexpr DWORD PSH_HASHELP = 0x0200;
constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
// Without it the caption shows the context-help button, as on Windows.
constexpr DWORD PSH_NOCONTEXTHELP = 0x02000000;

struct PROPSHEETHEADER {
  DWORD dwSize = sizeof(PROPSHEETHEADER);
  DWORD dwFlags = PSH_DEFAULT;
};

class CPropertySheet : public CDialog {
public:
  explicit CPropertySheet(LPCSTR legenda = "", CWnd* pai = nullptr, UINT paginaInicial = 0);
  // The caption from the string table.
  explicit CPropertySheet(UINT idLegenda, CWnd* pai = nullptr, UINT paginaInicial = 0);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  // Tab and Shift+Tab go along the tab control, the shown page's controls
  // and the buttons, in that order.
  BOOL PreTranslateMessage(MSG* msg) override;

  void AddPage(CPropertyPage* pagina);
  void RemovePage(int indice);
  int GetPageCount() const { return static_cast<int>(m_paginas.size()); }
  CPropertyPage* GetPage(int indice) const;
  int GetPageIndex(const CPropertyPage* pagina) const;
  CPropertyPage* GetActivePage() const { return GetPage(m_ativa); }
  int GetActiveIndex() const { return m_ativa; }
  // As a user choosing the tab (the shown page may refuse); before the
  // sheet opens, the page it opens on.
  BOOL SetActivePage(int indice);
  BOOL SetActivePage(CPropertyPage* pagina) { return SetActivePage(GetPageIndex(pagina)); }
  CTabCtrl* GetTabControl() const;
  void SetTitle(LPCSTR legenda, UINT = 0);
  // Tabs stay in one row here either way.
  void EnableStackedTabs(BOOL empilhar) { m_empilhadas = empilhar != FALSE; }
  // IDOK, IDCANCEL or ID_APPLY_NOW as pressed by the user.
  BOOL PressButton(int botao);

  PROPSHEETHEADER m_psh;

protected:
  void OnOK() override;
  void OnCancel() override;
  void OnAplicar();
  void OnTrocandoAba(NMHDR* nm, LRESULT* resultado);
  void OnAbaTrocada(NMHDR* nm, LRESULT* resultado);
  DECLARE_MESSAGE_MAP()

private:
  // The template of the sheet for its pages.
  ModeloDialogo MontaModelo() const;
  // The area of the pages in the sheet's client area.
  CRect AreaDasPaginas() const;
  // The tab stops of the sheet and its shown page in keyboard order.
  std::vector<HWND> ParadasDeTabulacao() const;
  // Shows the page, making its window the first time.
  bool Mostra(int indice);
  // OnKillActive of the shown page; then OnApply of every page made.
  bool AplicaPaginas();
  // Presses the button the scripted user answers for the sheet shown.
  void FechaPelaResposta();

  CString m_legenda;
  std::vector<CPropertyPage*> m_paginas;
  int m_ativa = 0;
  bool m_empilhadas = true;
};
