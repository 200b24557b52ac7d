// Data exchange and validation between a dialog's controls and its members
// (DoDataExchange). Direction FALSE fills the controls; TRUE reads and
// validates them: a failure shows the prompt (TextosValidacao.h), puts
// the focus back on the control and ends the exchange (UpdateData answers
// FALSE, and an OK that called it leaves the dialog open).
//
//   void CDlgExemplo::DoDataExchange(CDataExchange* pDX)
//   {
//     CDialog::DoDataExchange(pDX);
//     DDX_Control(pDX, 2339, m_data);
//     DDX_Text(pDX, 2340, m_motivo);
//     DDV_MaxChars(pDX, m_motivo, 50);
//     DDX_Check(pDX, 2131, m_limpar);
//   }
#pragma once

#include "mfc/CException.h"
#include "mfc/CString.h"
#include "win32/Janela.h"

class CWnd;

// Ends a data exchange that failed; the user was already told.
class CUserException : public CException {};

class CDataExchange {
public:
  CDataExchange(CWnd* dialogo, BOOL salvarEValidar) : m_bSaveAndValidate(salvarEValidar), m_pDlgWnd(dialogo) {}

  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Focus (and, for an edit, its whole text selected) back on the last
  // prepared control; throws CUserException.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_idLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& controle);
void DDX_Text(CDataExchange* pDX, int id, CString& valor);
// int is LONG and UINT is DWORD here.
void DDX_Text(CDataExchange* pDX, int id, int& valor);
void DDX_Text(CDataExchange* pDX, int id, UINT& valor);
void DDX_Check(CDataExchange* pDX, int id, int& valor);
// The index of the checked radio of the group that begins with `id`; -1 none.
void DDX_Radio(CDataExchange* pDX, int id, int& valor);
void DDX_CBIndex(CDataExchange* pDX, int id, int& valor);
// FALSE selects the first item that begins with the text (CB_SELECTSTRING);
// with none, a drop-down combo's edit shows the text and a drop-down list
// is left as it was. TRUE reads the combo's text.
void DDX_CBString(CDataExchange* pDX, int id, CString& valor);

// On FALSE sets the edit's limit; on TRUE refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const CString& valor, int maximo);
void DDV_MinMaxInt(CDataExchange* pDX, int valor, int minimo, int maximo);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT valor, UINT minimo, UINT maximo);
