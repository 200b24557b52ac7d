/*
 * Hosts a cheque value field in a minimal payment dialog. The dialog template is built in code,
 * and the field object takes over the template's edit control when the dialog opens and lets go of
 * it on destruction.
 */
#include "DialogoCampoCheques.h"

#include <utility>

#include "ferulon/InicializaFerulon.h"

const TabelaRecursos& TabelaHospedeiroCampoCheques()
{
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP;
  static const TabelaRecursos tabela{
      "hospedeiro-dialogos",
      {{CDlgHospedeiroCampoCheques::IDD, "Pagamento", 0, 0, 200, 50, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
        0, "MS Shell Dlg", 8,
        {
            {0xFFFF, "Static", "Cheques de terceiros:", 7, 9, 80, 8, WS_VISIBLE},
            {CDlgHospedeiroCampoCheques::IDC_CHEQUES, "Edit", "", 90, 7, 70, 12, EDIT},
            {IDOK, "Button", "OK", 143, 30, 50, 14, BOTAO | BS_DEFPUSHBUTTON},
        }}},
      {},
      {},
      {}};
  return tabela;
}

CDlgHospedeiroCampoCheques::CDlgHospedeiroCampoCheques(CWnd* pai, CString empresa, CY aPagar)
    : CDialog(IDD, pai), m_empresa(std::move(empresa)), m_aPagar(aPagar)
{
  InicializaFerulon();
}

// Detaches the field if its window is still attached, before the member itself is destroyed.
CDlgHospedeiroCampoCheques::~CDlgHospedeiroCampoCheques()
{
  if (m_cheques.m_hWnd != nullptr) m_cheques.UnsubclassWindow();
}

BOOL CDlgHospedeiroCampoCheques::OnInitDialog()
{
  CDialog::OnInitDialog();
  // The control must be attached to its window first; the company and the amount to pay follow.
  m_cheques.SubclassDlgItem(IDC_CHEQUES, this);
  m_cheques.Inicializa(m_empresa, 1, 1);
  m_cheques.SetValorMarcado(m_aPagar);
  return TRUE;
}
