// A small host of the received-cheque grid, for the gallery and the grid's
// tests: a dialog in the host's own resources with the grid, a field of the
// marked total, the field the Tab key goes to, the cheque shown by the last
// row selected, OK and Cancelar. It owns the cheques the grid lists and, on
// OK, reads the marked ones back.
//
//   RecursosDoModulo recursos(TabelaHospedeiroCheques());
//   CDlgHospedeiroCheques dlg(pai, "EMPRESA", 6, cheques);
//   dlg.DoModal();
//   for (const tagREG_CHEQUE_3PS& c : dlg.Marcados()) ...
#pragma once

#include <memory>
#include <vector>

#include "mfc/CDialog.h"
#include "mfc/Recursos.h"
#include "ui/controls/CGridChequeTerceiro.h"

const TabelaRecursos& TabelaHospedeiroCheques();

class CDlgHospedeiroCheques : public CDialog, public DonoGridChequeTerceiro {
public:
  enum { IDD = 29538, IDC_GRID = 2260, IDC_BANDA = 2261, IDC_TOTAL = 2262, IDC_CHEQUE = 2263 };

  // The cheques stay the caller's (their notes too); the marks start with
  // `marcados`. The grid reads names of the company's register.
  CDlgHospedeiroCheques(CWnd* pai, CString empresa, char modo, std::vector<tagREG_CHEQUE_3PS> cheques,
                        std::vector<tagREG_CHEQUE_3PS> marcados = {});
  ~CDlgHospedeiroCheques() override;

  char GetModoCT() const override { return m_modo; }
  LONG GetQuantidadeCheques() const override { return static_cast<LONG>(m_cheques.size()); }
  const tagREG_CHEQUE_3PS* GetChequesTerceiro() const override { return m_cheques.data(); }
  void SetTotalMarcado(CY valor) override;
  void SetDados(tagREG_CHEQUE_3PS cheque) override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGridChequeTerceiro* GetGrid() const { return m_grid.get(); }
  CY GetTotal() const { return m_total; }
  // What OnOK read back, with the notes copied (freed by this dialog).
  const std::vector<tagREG_CHEQUE_3PS>& Marcados() const { return m_marcados; }

protected:
  void PostNcDestroy() override;

private:
  void LiberaMarcados();

  CString m_empresa;
  char m_modo;
  std::vector<tagREG_CHEQUE_3PS> m_cheques;
  std::vector<tagREG_CHEQUE_3PS> m_iniciais;
  std::vector<tagREG_CHEQUE_3PS> m_marcados;
  std::unique_ptr<CGridChequeTerceiro> m_grid;
  CY m_total{};
};
