// CDialog: a dialog built from its template (Recursos.h). DoModal makes
// the dialog and its controls, sends WM_INITDIALOG (OnInitDialog: the
// base fills the controls by data exchange and answers TRUE, which puts
// the focus on the first tab stop), shows it (WM_SHOWWINDOW) and runs the
// modal loop until EndDialog; the dialog is then hidden and destroyed and
// DoModal answers the code given to EndDialog. On the way out the focused
// control gets its WM_KILLFOCUS (the focus returns to the owner's control)
// before the dialog is hidden and destroyed. Modal runs nest. Create makes
// a modeless dialog (a page inside another) without a loop; a template
// with DS_CONTROL makes a WS_EX_CONTROLPARENT window, part of its parent's
// tab order.
//
// The dialog's PreTranslateMessage does the keyboard of a dialog: Tab and
// Shift+Tab move along the tab stops in template order (NavegacaoDialogo.h),
// Enter presses the focused push button or the default one (DM_GETDEFID,
// BotaoPadrao.h; IDOK when none), Escape presses IDCANCEL; a
// control that asks for those keys (WM_GETDLGCODE) gets them instead.
//
//   CDlgExemplo dlg(pai);
//   if (dlg.DoModal() == IDOK) ... dlg.GetResultado() ...
#pragma once

#include "mfc/CWnd.h"
#include "mfc/Recursos.h"

using INT_PTR = std::intptr_t;

class CDialog : public CWnd {
public:
  CDialog() = default;
  explicit CDialog(UINT idModelo, CWnd* pai = nullptr) : m_nIDTemplate(idModelo), m_pParentWnd(pai) {}

  virtual INT_PTR DoModal();
  // Modeless: the dialog becomes a child of `pai` when its template has WS_CHILD.
  BOOL Create(UINT idModelo, CWnd* pai = nullptr);
  void EndDialog(int resultado);

  // The base adds the template's combo items, then fills the controls by
  // data exchange; TRUE.
  virtual BOOL OnInitDialog();
  // Adds the combo items of the template; FALSE without a template.
  BOOL ExecuteDlgInit(UINT idModelo);
  virtual void OnOK();
  virtual void OnCancel();
  BOOL PreTranslateMessage(MSG* msg) override;

  // Keyboard navigation of a dialog for a queued message; TRUE when handled.
  BOOL IsDialogMessage(MSG* msg);
  void GotoDlgCtrl(CWnd* controle);
  void NextDlgCtrl();
  void PrevDlgCtrl();
  // DM_SETDEFID and DM_GETDEFID, answered by the dialog class (BotaoPadrao.h).
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT retangulo) const;
  // Icons are kept as their resource id.
  HANDLE SetIcon(HANDLE icone, BOOL grande);
  HANDLE GetIcon(BOOL grande) const;

  UINT m_nIDTemplate = 0;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

protected:
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

protected:
  // Makes the window and its controls from the template; `pai` is the
  // tree parent (null for a top-level dialog).
  bool CriaDoModelo(const ModeloDialogo& modelo, HWND pai);
};
