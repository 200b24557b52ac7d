/*
 * Claims Enter from the dialog manager through WM_GETDLGCODE while m_enterComoTab is on, so that
 * OnKeyDown receives the key and moves the focus itself.
 */
#include "ferulon/CComplementoEx.h"

#include "mfc/CDialog.h"

BEGIN_MESSAGE_MAP(CComplementoEx, CComplementoBase)
  ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

LRESULT CComplementoEx::OnGetDlgCode(WPARAM, LPARAM)
{
  const LRESULT codigo = Default();
  return m_enterComoTab ? codigo | DLGC_WANTALLKEYS : codigo;
}

void CComplementoEx::OnKeyDown(UINT tecla, UINT repeticoes, UINT flags)
{
  if (tecla != VK_RETURN || !m_enterComoTab) {
    CComplementoBase::OnKeyDown(tecla, repeticoes, flags);
    return;
  }
  CWnd* pai = GetParent();
  if (pai == nullptr) return;
  // GetKeyState is negative while Shift is held, which makes the move go backwards.
  if (CWnd* proximo = pai->GetNextDlgTabItem(this, GetKeyState(VK_SHIFT) < 0)) proximo->SetFocus();
}
