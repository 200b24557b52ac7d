// CQVEditPQ: the suite's plain edit. It only adds the choice of showing the
// edit's text as a tool tip (the headless screen keeps the choice).
//
//   m_descricao.SubclassDlgItem(2172, this);
//   m_descricao.SetExibirToolTip(true);
#pragma once

#include "mfc/CEdit.h"

class CQVEditPQ : public CEdit {
public:
  void SetExibirToolTip(bool exibir) { m_exibirToolTip = exibir; }
  bool GetExibirToolTip() const { return m_exibirToolTip; }

private:
  bool m_exibirToolTip = false;
};
