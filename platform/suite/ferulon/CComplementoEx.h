// CComplementoEx: the complement edit of the dialogs. With TestarEnter on,
// Enter in the field moves the focus on to the next control as Tab does;
// off, Enter goes to the dialog (its default button).
//
//   m_complemento.SubclassDlgItem(2118, this);
//   m_complemento.TestarEnter(enterComoTab);
#pragma once

#include "ferulon/CComplementoBase.h"
#include "mfc/MapaMensagens.h"

class CComplementoEx : public CComplementoBase {
public:
  void TestarEnter(BOOL enterComoTab) { m_enterComoTab = enterComoTab != FALSE; }

protected:
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(UINT tecla, UINT repeticoes, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  bool m_enterComoTab = false;
};
