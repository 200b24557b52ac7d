// The browse grids of a customer's credits from returns, over the rows of a
// CCreditoDataHolder that the owning dialog keeps: CCreditoGrid shows each
// credit and its uses with the running balance (the credit query),
// CBaixaCreditoGrid the open credits with the amount the settlement marks
// on each (the credit settlement). They read a row each time a cell is
// drawn, so a repaint shows the holder's and the owner's current state;
// each cell is found by its column's title, so columns the user moved
// still show their own data. Both keep their column layout under the one
// grid id "CreditoGrid".
//
//   m_grid = std::make_unique<CCreditoGrid>(m_creditos);
//   m_grid->SubclassDlgItem(2545, this);
//   m_grid->Initialize();
//   m_creditos.SetCreditos(quantidade, linhas);
//   m_grid->SetRowCount(quantidade);
//   m_grid->Redraw();
#pragma once

#include <span>

#include "ferulon/CQVBrowserWnd.h"
#include "data/CCreditoDataHolder.h"

class CBaixaCreditoDlg;

// A column of a credit grid: title, width in pixels, alignment (0 left,
// 2 right) and the fourth byte of its description.
struct ColunaCredito {
  const char* titulo;
  int largura;
  int alinhamento;
  BYTE quartoByte;
};

// What both credit grids share: set-up, columns from a table, and each
// cell's text from the row of the holder it shows.
class CGridCredito : public CQVBrowserWnd {
public:
  static constexpr char ID_GRID[] = "CreditoGrid";

  void OnInitialUpdate() override;
  void OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valorExistente) override;
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override;
  LONG OnGetRecordCount() override { return static_cast<LONG>(m_creditos.GetCreditos().size()); }

protected:
  CGridCredito(const CCreditoDataHolder& creditos, std::span<const ColunaCredito> colunas)
      : m_creditos(creditos), m_colunas(colunas)
  {
  }
  // The text of logical column `coluna` for row `indice` of the holder.
  virtual CString TextoCelula(std::size_t indice, int coluna) const = 0;
  const CCreditoDataHolder& Creditos() const { return m_creditos; }

private:
  const CCreditoDataHolder& m_creditos;
  const std::span<const ColunaCredito> m_colunas;
};

// "Código", "Nro NF", "Data", "Crédito", "Baixado", "Saldo".
class CCreditoGrid : public CGridCredito {
public:
  explicit CCreditoGrid(const CCreditoDataHolder& creditos);

protected:
  CString TextoCelula(std::size_t indice, int coluna) const override;
};

// "Crédito", "Nro NF", "Data", "Crédito ", "Crédito Baixado", "Marcado",
// "Saldo". A selected row goes to the owning dialog.
class CBaixaCreditoGrid : public CGridCredito {
public:
  explicit CBaixaCreditoGrid(const CCreditoDataHolder& creditos);

  void SetDono(CBaixaCreditoDlg* dono) { m_dono = dono; }
  void OnLinhaSelecionada(int registro) override;

protected:
  CString TextoCelula(std::size_t indice, int coluna) const override;

private:
  CBaixaCreditoDlg* m_dono = nullptr;
};
