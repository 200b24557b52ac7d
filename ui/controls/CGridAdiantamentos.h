// CGridAdiantamentos: the advances of the advance settlement dialog
// (CDlgAdiantamentos), one row per open advance with the amount the user
// marked on it. It holds no records: each cell reads advance i of the
// owning dialog when it is drawn, so a refresh shows the dialog's current
// marks. The advance's amount comes from the value lines of its treasury
// entry (the entry's own value when they carry none). A change of row tells
// the dialog the advance and its mark.
//
//   m_grid = std::make_unique<CGridAdiantamentos>();
//   m_grid->SubclassDlgItem(2529, this);
//   m_grid->m_pDlg = this;
//   m_grid->Initialize();
//   m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, quantidade);
#pragma once

#include <optional>

#include "data/CRecPagTes.h"
#include "ferulon/CQVBrowserWnd.h"

class CDlgAdiantamentos;

class CGridAdiantamentos : public CQVBrowserWnd {
public:
  static constexpr char ID_GRID[] = "GridAdiantamentos";
  static constexpr int NUMERO_COLUNAS = 9;

  CGridAdiantamentos() = default;
  ~CGridAdiantamentos() override = default;

  void OnInitialUpdate() override;
  LONG OnGetRecordCount() override;
  void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valorExistente) override;
  void OnLinhaSelecionada(int registro) override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;

  CDlgAdiantamentos* m_pDlg = nullptr;

private:
  // The amount of the advance: what its entry's value lines give it, else
  // the entry's value.
  CY ValorDoAdiantamento(const tagREG_TESOURARIAPS& lancamento);
  CString TextoDaColuna(const char* titulo, LONG registro);

  CRecPagTes m_RecPagTes;
};
