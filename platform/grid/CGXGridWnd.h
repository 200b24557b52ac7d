// CGXGridWnd: the grid engine under the suite's grid bases. A grid window
// attaches to a dialog's placeholder control (class "GXWND") and shows
// rows × columns of cells; row 0 and column 0 are the headers. Cells are
// composed each time they are drawn or read (ComposeStyleRowCol: the
// standard style, then what was stored in the cell), so a grid that
// overrides the composition shows its owner's data without storing it.
//
// The user moves columns (the stored cells and headers move with them),
// selects rows (a click picks one row, with Ctrl it adds one), and the grid
// tells of it (OnChangedSelection). A click with the mouse on a cell goes to
// OnLButtonClickedRowCol: on a row it selects the row, on a header nothing.
// When selection by dragging is on, moving the mouse with the button held
// selects the rows from the clicked one to the one under the mouse. A grid
// of single selection keeps one row selected whatever the user does.
// Cells are painted on the interior colour of their style (the standard
// style's, which a grid sets for its enabled or disabled state). LeCelula and LeTextosVisiveis read the
// cells as a user sees them: a check box as "[x]" or "[ ]", a registered
// control as that control reads it.
//
//   grade.SubclassDlgItem(2342, this);
//   grade.Initialize();
//   grade.SetColCount(8);
//   grade.SetValueRange(CGXRange(0, 1), "Sacado/Cedente");
//   CString texto = grade.LeCelula(3, 1).texto;
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "grid/CGXControl.h"
#include "grid/CGXStyle.h"
#include "mfc/CWnd.h"

using CRowColArray = std::vector<ROWCOL>;

class CGXGridParam {
public:
  void SetLockReadOnly(BOOL trava) { m_trava = trava != FALSE; }
  BOOL IsLockReadOnly() const { return m_trava; }

private:
  bool m_trava = true;
};

// A cell as a user sees it.
struct CelulaVisivel {
  CString texto;
  COLORREF corTexto = RGB(0, 0, 0);
  COLORREF fundo = RGB(255, 255, 255);
  bool somenteLeitura = false;
  WORD controle = GX_IDS_CTRL_EDIT;
  bool selecionada = false;
};

class CGXGridWnd : public CWnd {
public:
  // Pixel geometry of the drawing: header row, rows and default column width.
  static constexpr LONG ALTURA_CABECALHO = 20;
  static constexpr LONG ALTURA_LINHA = 18;
  static constexpr LONG LARGURA_CABECALHO_LINHA = 24;
  static constexpr int LARGURA_COLUNA = 64;
  // The mouse moving over the grid (WM_MOUSEMOVE), with the left button
  // held when WPARAM has MK_LBUTTON.
  static constexpr UINT MENSAGEM_MOVE_MOUSE = 0x0200;
  static constexpr WPARAM MK_BOTAO_ESQUERDO = 0x0001;

  CGXGridWnd();
  ~CGXGridWnd() override;

  // Called by the owner after attaching the grid: runs OnInitialUpdate.
  virtual void Initialize();
  virtual void OnInitialUpdate() {}
  CGXGridParam* GetParam() { return &m_param; }

  virtual ROWCOL GetRowCount();
  virtual ROWCOL GetColCount();
  BOOL SetRowCount(ROWCOL linhas);
  BOOL SetColCount(ROWCOL colunas);
  // Rows before `linha` (linha = count + 1 appends).
  BOOL InsertRows(ROWCOL linha, ROWCOL quantas);
  BOOL RemoveRows(ROWCOL de, ROWCOL ate);
  BOOL SetColWidth(ROWCOL de, ROWCOL ate, int largura);
  int GetColWidth(ROWCOL coluna) const;
  BOOL HideCols(ROWCOL de, ROWCOL ate, BOOL esconder = TRUE);
  BOOL IsColHidden(ROWCOL coluna) const;
  // Where the column first made as `original` (1-based) stands now; 0 when
  // there is none.
  ROWCOL PosicaoDaColuna(ROWCOL original) const;

  // Stored cells. A read-only cell refuses changes while the parameter
  // object's lock is set.
  BOOL SetValueRange(const CGXRange& faixa, const char* valor);
  BOOL SetStyleRange(const CGXRange& faixa, const CGXStyle& estilo, GXModifyType como = GXModifyType::gxOverride);
  CString GetValueRowCol(ROWCOL linha, ROWCOL coluna);
  CGXStyle& StandardStyle() { return m_padrao; }

  // The stored style of the cell (by its column's place now).
  virtual BOOL GetStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, GXModifyType como, int tipo);
  // The style a cell is drawn with: the standard style, then the stored one.
  virtual void ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo);

  void RegisterControl(WORD id, CGXControl* controle);
  CGXControl* GetRegisteredControl(WORD id) const;

  BOOL SetCurrentCell(ROWCOL linha, ROWCOL coluna);
  BOOL GetCurrentCell(ROWCOL& linha, ROWCOL& coluna) const;
  void SelectRange(const CGXRange& faixa, BOOL selecionar = TRUE);
  // The selected row blocks in the order they were selected; their count.
  ROWCOL GetSelectedRows(CRowColArray& inicios, CRowColArray& fins) const;
  BOOL IsRowSelected(ROWCOL linha) const;
  void SetSelecaoPorArrasto(bool arrasta) { m_arrasta = arrasta; }
  // Whether Ctrl and dragging may select several rows (the default).
  void SetSelecaoMultipla(bool multipla) { m_multipla = multipla; }
  // The row becomes the only selected one and the current row.
  void SelecionaSomenteLinha(ROWCOL linha);
  // The rows selected in this order and the current row, as they were
  // before the rows moved (nothing is told: the selection is the same).
  void RestauraSelecao(const CRowColArray& linhas, ROWCOL atual);
  virtual void OnChangedSelection(const CGXRange* alterada, BOOL arrastando, BOOL teclado);

  // Moves columns de..ate before column `destino` (of the order before the move).
  BOOL MoveCols(ROWCOL de, ROWCOL ate, ROWCOL destino);
  virtual void OnMovedCols(ROWCOL, ROWCOL, ROWCOL) {}

  // Keys the grid gets: the base moves the current cell with the arrows
  // and answers FALSE for the rest.
  virtual BOOL ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags);
  // A mouse click on a cell (row or column 0 for the headers); the base
  // selects a clicked row as WM_ESCOLHA_USUARIO does. TRUE when handled.
  virtual BOOL OnLButtonClickedRowCol(ROWCOL linha, ROWCOL coluna, UINT flags, CPoint ponto);

  void Redraw() { ++m_redesenhos; Invalidate(); }
  void RedrawRowCol(const CGXRange&) { ++m_redesenhos; Invalidate(); }
  int Redesenhos() const { return m_redesenhos; }

  CelulaVisivel LeCelula(ROWCOL linha, ROWCOL coluna);
  // Every row, headers included, of the columns not hidden.
  std::vector<std::vector<CString>> LeTextosVisiveis();

  // Geometry in client coordinates.
  CRect RetanguloCelula(ROWCOL linha, ROWCOL coluna) const;
  bool CelulaNoPonto(CPoint ponto, ROWCOL& linha, ROWCOL& coluna);

  bool DesenhaConteudo(Tela& tela, const CRect& cliente) override;

protected:
  LRESULT OnEscolha(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  LRESULT OnBotaoEsquerdo(WPARAM wParam, LPARAM lParam);
  LRESULT OnMoveMouse(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(UINT tecla, UINT repeticoes, UINT flags);
  DECLARE_MESSAGE_MAP()

  ROWCOL Logica(ROWCOL coluna) const;
  // Selects only `linha` (or adds it with Ctrl) as a user's click does.
  void SelecionaPorClique(ROWCOL linha);
  // The row made current after a change of the selection, told and repainted.
  void AlteraSelecao(ROWCOL linha);

private:
  CGXGridParam m_param;
  CGXStyle m_padrao;
  ROWCOL m_linhas = 0;
  std::vector<ROWCOL> m_ordem;  // physical column - 1 → logical column
  std::map<ROWCOL, int> m_larguras;  // by logical column
  std::map<ROWCOL, bool> m_escondidas;  // by logical column
  std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle> m_celulas;  // (row, logical column)
  std::map<WORD, std::unique_ptr<CGXControl>> m_controles;
  std::vector<CGXRange> m_selecao;
  ROWCOL m_linhaAtual = 0;
  ROWCOL m_colunaAtual = 0;
  ROWCOL m_ancora = 0;  // the row of the last click, where a drag starts
  bool m_arrasta = false;
  bool m_multipla = true;
  int m_redesenhos = 0;
};
