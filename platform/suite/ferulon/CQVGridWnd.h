// CQVGridWnd: the suite's edit grid over the grid engine. A module grid
// sets its id, selection type, flags and number of columns in its own
// OnInitialUpdate and then calls this one, which builds the columns from
// GetInformacaoColuna (title, width, alignment, hidden) and loads the saved
// column order and widths of the grid id from the application's profile.
// Grids that share an id share that configuration. Cells are filled by
// logical column (GetIndiceColuna of the header text), so a column the user
// moved keeps its data.
//
//   void CMinhaGrade::OnInitialUpdate()
//   {
//     SetGridID("MinhaGrade");
//     SetNumeroColunas(3);
//     CQVGridWnd::OnInitialUpdate();
//   }
#pragma once

#include <vector>

#include "ferulon/CQVGrid.h"
#include "grid/CGXGridWnd.h"
#include "mfc/MapaMensagens.h"

class CQVGridWnd : public CGXGridWnd, public CQVGrid {
public:
  // Profile section of the saved configurations ("<section>\<grid id>").
  static constexpr char SECAO_CONFIGURACAO[] = "Grids";

  void OnInitialUpdate() override;
  // The engine's composition, then the alignment of the cell's column.
  void ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo) override;

  void SetGridID(const char* id) { m_id = id; }
  const CString& GetGridID() const { return m_id; }
  void SetTipoSelecao(CQVSelecaoGrid tipo) { m_tipoSelecao = tipo; }
  CQVSelecaoGrid GetTipoSelecao() const { return m_tipoSelecao; }
  void SetPodeMoverColunas(bool pode) { m_podeMover = pode; }
  void SetPodeMudarTamanhoColunas(bool pode) { m_podeRedimensionar = pode; }
  void SetGravarConfiguracoes(bool gravar) { m_gravar = gravar; }
  void SetPodeOrdenar(bool pode) { m_podeOrdenar = pode; }
  void SetPodeConfigurar(bool pode) { m_podeConfigurar = pode; }
  void SetSelecionaAoArrastar(bool seleciona) { m_selecionaAoArrastar = seleciona; }
  bool GetPodeMoverColunas() const { return m_podeMover; }
  bool GetPodeMudarTamanhoColunas() const { return m_podeRedimensionar; }
  bool GetGravarConfiguracoes() const { return m_gravar; }
  bool GetPodeOrdenar() const { return m_podeOrdenar; }
  bool GetPodeConfigurar() const { return m_podeConfigurar; }
  void SetNumeroColunas(int colunas) { m_numeroColunas = colunas; }
  int GetNumeroColunas() const { return m_numeroColunas; }

  // Asks GetInformacaoColuna again for every column and rebuilds them.
  void ColocaColunas();
  // The logical (0-based) column of a header text; -1 when no column has it.
  int GetIndiceColuna(const char* titulo) const;
  // The column descriptions as GetInformacaoColuna gave them.
  const std::vector<CQVInformacaoColuna>& GetInformacoes() const { return m_informacoes; }

  // The selected row (1-based; 0 when none), and all of them in selection order.
  int GetLinhaSelecionada() const;
  int GetLinhasSelecionadas(CDWordArray& linhas) const;
  // Drops cached cell contents: cells are composed anew when drawn.
  void ResetGrid(bool) { Redraw(); }

  void LeGridDoRegistry() override;
  void GravaGridNoRegistry() override;
  void SelecionaLinha(int linha, int flag) override;

protected:
  // The configuration is saved when the window goes.
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  CString SecaoConfiguracao() const;

  CString m_id;
  CQVSelecaoGrid m_tipoSelecao = SelecaoUmaLinha;
  bool m_podeMover = false;
  bool m_podeRedimensionar = false;
  bool m_gravar = false;
  bool m_podeOrdenar = false;
  bool m_podeConfigurar = false;
  bool m_selecionaAoArrastar = false;
  int m_numeroColunas = 0;
  std::vector<CQVInformacaoColuna> m_informacoes;
};
