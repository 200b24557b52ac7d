#include "mfc/CPropertyPage.h"

#include "mfc/ArvoreJanelas.h"
#include "mfc/CPropertySheet.h"

CPropertyPage::CPropertyPage(UINT idModelo, UINT idTitulo) : CDialog(idModelo), m_idTitulo(idTitulo) {}

BOOL CPropertyPage::OnSetActive()
{
  // The first time the page was just filled by OnInitDialog.
  if (m_primeiraAtivacao) m_primeiraAtivacao = false;
  else UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::SetModified(BOOL modificada)
{
  if (m_hWnd == nullptr || m_folha == nullptr) return;
  if (CWnd* aplicar = m_folha->GetDlgItem(ID_APPLY_NOW)) aplicar->EnableWindow(modificada);
}

BOOL CPropertyPage::PreTranslateMessage(MSG* msg)
{
  // The keyboard of a dialog is the sheet's: Tab goes on to its buttons,
  // Enter and Escape press them.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return FALSE;
  return CDialog::PreTranslateMessage(msg);
}

CString CPropertyPage::Titulo() const
{
  if ((m_psp.dwFlags & PSP_USETITLE) != 0 && m_psp.pszTitle != nullptr) return m_psp.pszTitle;
  CString titulo;
  if (m_idTitulo != 0 && CarregaTexto(m_idTitulo, titulo)) return titulo;
  const ModeloDialogo* modelo = ProcuraDialogo(m_nIDTemplate);
  return modelo != nullptr ? CString(modelo->legenda) : CString();
}

bool CPropertyPage::CriaNaFolha(CPropertySheet& folha, const CRect& area)
{
  const ModeloDialogo* modelo = ProcuraDialogo(m_nIDTemplate);
  if (modelo == nullptr) return false;
  m_pParentWnd = &folha;
  m_folha = &folha;
  m_primeiraAtivacao = true;
  // A page is a child without frame or id of its own inside the sheet.
  ModeloDialogo filho = *modelo;
  filho.id = 0;
  filho.estilo = (filho.estilo & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD;
  if (!CriaDoModelo(filho, folha.m_hWnd)) return false;
  DefineModuloDaJanela(m_hWnd, ModuloDoDialogo(m_nIDTemplate));
  GuardaRetangulo(m_hWnd, area);
  return true;
}
