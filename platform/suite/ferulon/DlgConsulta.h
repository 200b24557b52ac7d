// CDlgConsulta: the modal dialog of the query list (CConsulta). Its own
// template (RecursosFerulon) holds the list view of the columns and OK /
// "Cancelar"; the caption is the list's title. The first row starts
// selected; a double click on a row, or OK (Enter) with a row selected,
// chooses it.
//
//   CDlgConsulta dlg(consulta);
//   if (dlg.DoModal() == IDOK) escolhida = dlg.GetEscolhida();
#pragma once

#include "ferulon/CConsulta.h"
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"

class CDlgConsulta : public CDialog {
public:
  static constexpr UINT IDD = 30100;
  static constexpr UINT ID_LISTA = 30101;

  explicit CDlgConsulta(const CConsulta& consulta) : CDialog(IDD), m_consulta(consulta) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The chosen row, 0-based; -1 when none.
  int GetEscolhida() const { return m_escolhida; }

protected:
  void OnDuploClique(NMHDR* nm, LRESULT* resultado);
  DECLARE_MESSAGE_MAP()

private:
  void PreencheLista();
  void Escolhe(int linha);

  const CConsulta& m_consulta;
  CListCtrl m_lista;
  int m_escolhida = -1;
};

// The templates of the suite's edit library, joined to the resource chain
// while the object lives.
class RecursosFerulon {
public:
  RecursosFerulon();

private:
  RecursosDoModulo m_registro;
};
