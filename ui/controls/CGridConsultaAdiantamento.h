// CGridConsultaAdiantamento: the list of the advance query
// (CDlgConsultaAdiantamento): one row per advance, per settlement made with
// it and per reversal of it, with the advance's running balance, and an
// empty row after each advance. It holds no records: row r shows row r-1 of
// the owning dialog's list when it is drawn. Its column layout is saved
// when the window goes.
//
//   m_grid = std::make_unique<CGridConsultaAdiantamento>();
//   m_grid->SubclassDlgItem(2511, this);
//   m_grid->m_pDlg = this;
//   m_grid->Initialize();
//   m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, quantidade);
#pragma once

#include <optional>

#include "ferulon/CQVGridWnd.h"

class CDlgConsultaAdiantamento;

class CGridConsultaAdiantamento : public CQVGridWnd {
public:
  static constexpr char ID_GRID[] = "GridConsultaAdiantamento";
  static constexpr int NUMERO_COLUNAS = 7;

  CGridConsultaAdiantamento() = default;
  ~CGridConsultaAdiantamento() override = default;

  void OnInitialUpdate() override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;

  CDlgConsultaAdiantamento* m_pDlg = nullptr;

protected:
  std::optional<CString> TextoCelula(ROWCOL linha, int logica) override;
};
