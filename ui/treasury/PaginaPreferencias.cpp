/*
 * Sets up the title and help behaviour common to the preference pages.
 */
#include "ui/treasury/PaginaPreferencias.h"

#include "framework/ui/Ajuda.h"

BEGIN_MESSAGE_MAP(CPaginaPreferencias, CPropertyPage)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CPaginaPreferencias::CPaginaPreferencias(UINT idModelo, LPCSTR titulo) : CPropertyPage(idModelo)
{
  m_psp.dwFlags |= PSP_USETITLE;
  m_psp.dwFlags &= ~PSP_HASHELP;
  // Only the pointer is stored, so the title must outlive the page; the derived pages pass
  // literals.
  m_psp.pszTitle = titulo;
}

BOOL CPaginaPreferencias::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
