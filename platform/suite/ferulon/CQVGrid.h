// The grid part of the suite's grid bases (CQVGridWnd, CQVBrowserWnd): what
// every module grid shares, written once.
//
// - Columns: a grid sets its id, selection type, flags and number of
//   columns, and the base builds the columns from GetInformacaoColuna
//   (title, alignment, width; hidden when the second byte is 0), then loads
//   the saved order and widths of the grid id from the application's
//   profile. Grids of one id share that configuration; it is saved when the
//   window goes (WM_DESTROY).
// - The owner refreshes the grid with WM_ATUALIZA_GRID (AtualizaGrid.h).
// - WM_ENABLE paints the grid in the window colour, or the button face
//   while disabled (grids without that handler turn it off with
//   SetCorPeloEstado(false)); a double click sends the owner the grid's command (when
//   it has one) before the engine handles it; TeclasDoDono gives grids that
//   handle keys Tab (next or previous control of the owner) and Delete (the
//   grid's command to the owner).
// - Imprimir prints the shown columns through the report viewer.
//
//   void CMinhaGrade::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
//   {
//     info.m_nValor4 = 10;
//     if (coluna == 0) { info.m_strTitulo = "Nome"; info.m_nLargura = 180; info.m_bMostrada = 1; }
//   }
#pragma once

#include <vector>

#include "ferulon/AtualizaGrid.h"
#include "mfc/CMap.h"
#include "grid/CGXGridWnd.h"
#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

using CDWordArray = CArray<DWORD>;

// One column as a grid describes it: title, alignment (0 left, 1 centred,
// 2 right), width in pixels, a further int and four bytes, the second of
// which shows the column (0 hides it).
struct CQVInformacaoColuna {
  CString m_strTitulo;
  int m_nAlinhamento = 0;
  int m_nLargura = 0;
  int m_nValor4 = 0;
  BYTE m_byte1 = 0;
  BYTE m_bMostrada = 0;
  BYTE m_byte3 = 0;
  BYTE m_byte4 = 0;
};

// Clears the lock flag of a grid's parameter object for its life, then
// gives it back its value.
class TravaLiberada {
public:
  explicit TravaLiberada(CGXGridParam* parametro) : m_parametro(parametro), m_antes(parametro->IsLockReadOnly())
  {
    m_parametro->SetLockReadOnly(FALSE);
  }
  ~TravaLiberada() { m_parametro->SetLockReadOnly(m_antes); }
  TravaLiberada(const TravaLiberada&) = delete;
  TravaLiberada& operator=(const TravaLiberada&) = delete;

private:
  CGXGridParam* m_parametro;
  BOOL m_antes;
};

class CQVGrid {
public:
  // Profile section of the saved configurations ("<section>\<grid id>").
  static constexpr char SECAO_CONFIGURACAO[] = "Grids";

  // 0 one row, 1 several rows, 2 several rows as the compensation and
  // period grids select them.
  enum CQVSelecaoGrid { SelecaoUmaLinha = 0, SelecaoVariasLinhas = 1, SelecaoLinhasCompensacao = 2 };

  virtual ~CQVGrid() = default;
  CQVGrid() = default;
  CQVGrid(const CQVGrid&) = delete;
  CQVGrid& operator=(const CQVGrid&) = delete;

  // The record index (browse grids) or row (edit grids) newly selected; -1
  // when none.
  virtual void OnLinhaSelecionada(int) {}
  virtual void OnLinhaSelecionada(int, BOOL, CDWordArray*) {}
  virtual void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) = 0;
  // Sorts the rows again by the column the user chose (browse grids).
  virtual void OrdenaPorColuna() {}
  // Loads and saves the column order and widths of the grid id; a saved
  // configuration of another number of columns is ignored.
  virtual void LeGridDoRegistry();
  virtual void GravaGridNoRegistry();
  // The row becomes the only selected row and the current one; the int is
  // taken for the callers and has no effect.
  virtual void SelecionaLinha(int linha, int flag);
  virtual void SetEnableTotalizacao(bool totalizar) { m_totalizacao = totalizar; }
  // What identifies a row: the row itself (browse grids: its record index).
  virtual LONG GetIDLinha(int linha) { return linha; }

  void SetGridID(const char* id) { m_id = id; }
  const CString& GetGridID() const { return m_id; }
  void SetTipoSelecao(CQVSelecaoGrid tipo)
  {
    m_tipoSelecao = tipo;
    AplicaSelecao();
  }
  CQVSelecaoGrid GetTipoSelecao() const { return m_tipoSelecao; }
  void SetPodeMoverColunas(bool pode) { m_podeMover = pode; }
  void SetPodeMudarTamanhoColunas(bool pode) { m_podeRedimensionar = pode; }
  void SetGravarConfiguracoes(bool gravar) { m_gravar = gravar; }
  void SetPodeOrdenar(bool pode) { m_podeOrdenar = pode; }
  void SetPodeConfigurar(bool pode) { m_podeConfigurar = pode; }
  void SetSelecionaAoArrastar(bool seleciona)
  {
    m_selecionaAoArrastar = seleciona;
    AplicaSelecao();
  }
  bool GetPodeMoverColunas() const { return m_podeMover; }
  bool GetPodeMudarTamanhoColunas() const { return m_podeRedimensionar; }
  bool GetGravarConfiguracoes() const { return m_gravar; }
  bool GetPodeOrdenar() const { return m_podeOrdenar; }
  bool GetPodeConfigurar() const { return m_podeConfigurar; }
  bool GetSelecionaAoArrastar() const { return m_selecionaAoArrastar; }
  bool GetEnableTotalizacao() const { return m_totalizacao; }
  void SetNumeroColunas(int colunas) { m_numeroColunas = colunas; }
  int GetNumeroColunas() const { return m_numeroColunas; }
  // The command the grid sends its owner on Delete and on a double click
  // (0: none).
  void SetIDComando(UINT id) { m_comando = id; }
  UINT GetIDComando() const { return m_comando; }

  // Asks GetInformacaoColuna again for every column and rebuilds them.
  void ColocaColunas();
  // The logical (0-based) column of a header text; -1 when no column has it.
  int GetIndiceColuna(const char* titulo) const;
  // The column descriptions as GetInformacaoColuna gave them.
  const std::vector<CQVInformacaoColuna>& GetInformacoes() const { return m_informacoes; }

  // The selected row (1-based; 0 when none), and all of them in selection
  // order with their count.
  int GetLinhaSelecionada() const;
  int GetLinhasSelecionadas(CDWordArray& linhas) const;
  // Drops cached cell contents: cells are composed anew when drawn.
  void ResetGrid(bool) { Grade().Redraw(); }

  // Writes the shown columns, in screen order, of the rows given (all when
  // none) as a report-line file in the reports folder, under the header
  // fields "razão social" and "cabeçalho" (others follow as further titles),
  // and starts the report viewer on it. FALSE when nothing was printed.
  BOOL Imprimir(const CMapStringToString& cabecalhos, const CDWordArray* linhas = nullptr);

protected:
  virtual CGXGridWnd& Grade() = 0;
  const CGXGridWnd& Grade() const { return const_cast<CQVGrid*>(this)->Grade(); }

  // Builds the columns and loads the saved configuration.
  void MontaGrade();

  // Records held by the grid, for the refresh bits that clear the grid and
  // that tell of a removed row: -1 for a grid that holds none.
  virtual LONG GetQuantidadeRegistros() { return -1; }
  virtual void EsvaziaRegistros() {}

  // Tab and Delete of a key-down message, for grids that handle keys; TRUE
  // when the key was one of them.
  BOOL TeclasDoDono(UINT mensagem, UINT tecla);
  // The interior colour for the window's state (as WM_ENABLE sets it).
  void AjustaCorPeloEstado();
  // Whether WM_ENABLE recolours the grid (true until set).
  void SetCorPeloEstado(bool recolore) { m_corPeloEstado = recolore; }

  // Message handlers (ON_GRADE_COMUM).
  LRESULT OnAtualizaGrid(WPARAM bits, LPARAM n);
  void OnEnable(BOOL habilitada);
  void OnLButtonDblClk(UINT flags, CPoint ponto);
  void OnDestroy();

private:
  // The selection type and dragging, for the engine once the grid is built.
  void AplicaSelecao();
  CString SecaoConfiguracao() const;
  void EnviaComandoAoDono() const;

  CString m_id;
  CQVSelecaoGrid m_tipoSelecao = SelecaoUmaLinha;
  bool m_podeMover = false;
  bool m_podeRedimensionar = false;
  bool m_gravar = false;
  bool m_podeOrdenar = false;
  bool m_podeConfigurar = false;
  bool m_selecionaAoArrastar = false;
  bool m_totalizacao = false;
  int m_numeroColunas = 0;
  UINT m_comando = 0;
  bool m_montada = false;
  bool m_corPeloEstado = true;
  std::vector<CQVInformacaoColuna> m_informacoes;
};

// The message-map entries of the shared shape, in each grid base's map.
#define ON_GRADE_COMUM()                           \
  ON_MESSAGE(WM_ATUALIZA_GRID, OnAtualizaGrid)     \
  ON_WM_ENABLE()                                   \
  ON_WM_LBUTTONDBLCLK()                            \
  ON_WM_DESTROY()
