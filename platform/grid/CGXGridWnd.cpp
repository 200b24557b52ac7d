/*
 * Keeps a grid's cell styles, column order and selection, and turns mouse, keyboard and posted
 * choices into changes of them. Cells, widths and hidden flags are keyed by a column's original
 * number, while callers pass its present position; Logica translates through m_ordem, so moving a
 * column rewrites that list alone. Clicks and drags rebuild m_selecao, set the current row, call
 * OnChangedSelection and redraw. Reading and drawing both start from ComposeStyleRowCol, which a
 * derived grid can override to supply its data, and row limits outside the storage methods come
 * from the virtual GetRowCount.
 */
#include "grid/CGXGridWnd.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "mfc/ArvoreJanelas.h"
#include "win32/LeituraDoPedido.h"

namespace {

// The window class's own handling, reached when the message map passes a message on through
// Default(). The focus is taken here, which is why OnBotaoEsquerdo calls Default() first.
LRESULT ProcedimentoGrade(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  if (mensagem == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (mensagem == WM_LBUTTONDOWN) {
    MudaFoco(janela);
    return 0;
  }
  return DefWindowProc(janela, mensagem, wParam, lParam);
}

constexpr COLORREF COR_CABECALHO = RGB(240, 240, 240);
constexpr COLORREF COR_LINHAS = RGB(192, 192, 192);
constexpr COLORREF COR_SELECAO = RGB(0, 120, 215);

}  // namespace

BEGIN_MESSAGE_MAP(CGXGridWnd, CWnd)
  ON_MESSAGE(WM_ESCOLHA_USUARIO, OnEscolha)
  ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
  ON_MESSAGE(WM_LBUTTONDOWN, OnBotaoEsquerdo)
  ON_MESSAGE(MENSAGEM_MOVE_MOUSE, OnMoveMouse)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CGXGridWnd::CGXGridWnd()
{
  static std::once_flag registrada;
  // The class is registered once per process, by whichever grid is constructed first; call_once
  // makes a grid built at the same time on another thread wait for it.
  std::call_once(registrada, [] { RegistraClasseJanela({"GXWND", &ProcedimentoGrade, nullptr}); });
  // LeCelula compares a checkbox cell's value with this "1" to decide whether it is ticked.
  m_padrao.SetUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED, "1").SetUserAttribute(GX_IDS_UA_CHECKBOX_UNCHECKED, "0");
}

CGXGridWnd::~CGXGridWnd() = default;

void CGXGridWnd::Initialize() { OnInitialUpdate(); }

ROWCOL CGXGridWnd::GetRowCount() { return m_linhas; }
ROWCOL CGXGridWnd::GetColCount() { return static_cast<ROWCOL>(m_ordem.size()); }

BOOL CGXGridWnd::SetRowCount(ROWCOL linhas)
{
  const ROWCOL atual = m_linhas;
  // Shrinking goes through RemoveRows so that the styles, selection entries and current row past
  // the new end go too. Growing changes the count alone: new rows have no stored style and show
  // the default.
  if (linhas < atual) return RemoveRows(linhas + 1, atual);
  m_linhas = linhas;
  Redraw();
  return TRUE;
}

BOOL CGXGridWnd::SetColCount(ROWCOL colunas)
{
  while (m_ordem.size() > colunas) {
    // The column that goes is the rightmost at present, not the one with the highest number, so
    // its cells are found by the number stored in m_ordem.
    const ROWCOL logica = m_ordem.back();
    m_ordem.pop_back();
    std::erase_if(m_celulas, [logica](const auto& c) { return c.first.second == logica; });
  }
  // New columns take the lowest numbers not in use. With the order 3, 1, 2 cut to two columns, 3
  // and 1 remain, and growing again adds 2.
  ROWCOL proxima = 1;
  while (m_ordem.size() < colunas) {
    while (std::find(m_ordem.begin(), m_ordem.end(), proxima) != m_ordem.end()) ++proxima;
    m_ordem.push_back(proxima);
  }
  Redraw();
  return TRUE;
}

BOOL CGXGridWnd::InsertRows(ROWCOL linha, ROWCOL quantas)
{
  // Row m_linhas + 1 is accepted and appends; row 0, the header, cannot be pushed down.
  if (linha == 0 || linha > m_linhas + 1) return FALSE;
  std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle> novas;
  // Map keys cannot be changed in place, so the map is rebuilt with the styles moved over.
  // Inserting 2 rows at row 3 sends row 3 to row 5 and leaves row 2 alone.
  for (auto& [chave, estilo] : m_celulas)
    novas[{chave.first >= linha ? chave.first + quantas : chave.first, chave.second}] = std::move(estilo);
  m_celulas = std::move(novas);
  m_linhas += quantas;
  Redraw();
  return TRUE;
}

BOOL CGXGridWnd::RemoveRows(ROWCOL de, ROWCOL ate)
{
  if (de == 0 || de > ate || ate > m_linhas) return FALSE;
  const ROWCOL quantas = ate - de + 1;
  std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle> novas;
  // Removing rows 2 to 3 drops their styles and moves row 4 to row 2; rows above the removed block
  // keep their keys.
  for (auto& [chave, estilo] : m_celulas) {
    if (chave.first >= de && chave.first <= ate) continue;
    novas[{chave.first > ate ? chave.first - quantas : chave.first, chave.second}] = std::move(estilo);
  }
  m_celulas = std::move(novas);
  m_linhas -= quantas;
  std::erase_if(m_selecao, [this](const CGXRange& r) { return r.top > m_linhas; });
  if (m_linhaAtual > m_linhas) m_linhaAtual = 0;
  Redraw();
  return TRUE;
}

BOOL CGXGridWnd::SetColWidth(ROWCOL de, ROWCOL ate, int largura)
{
  // Stored under the original number, so the width follows the column when MoveCols changes its
  // position. Positions past the last column are ignored.
  for (ROWCOL c = de; c <= ate && c <= GetColCount(); ++c) m_larguras[Logica(c)] = largura;
  return TRUE;
}

int CGXGridWnd::GetColWidth(ROWCOL coluna) const
{
  if (coluna == 0) return LARGURA_CABECALHO_LINHA;
  // A hidden column reports width 0, and that is how it takes no room in RetanguloCelula,
  // CelulaNoPonto and the drawing. Its stored width is kept and returns when the column is shown
  // again.
  if (IsColHidden(coluna)) return 0;
  const auto it = m_larguras.find(Logica(coluna));
  return it == m_larguras.end() ? LARGURA_COLUNA : it->second;
}

BOOL CGXGridWnd::HideCols(ROWCOL de, ROWCOL ate, BOOL esconder)
{
  for (ROWCOL c = de; c <= ate && c <= static_cast<ROWCOL>(m_ordem.size()); ++c) m_escondidas[Logica(c)] = esconder != FALSE;
  return TRUE;
}

BOOL CGXGridWnd::IsColHidden(ROWCOL coluna) const
{
  const auto it = m_escondidas.find(Logica(coluna));
  return it != m_escondidas.end() && it->second;
}

// The inverse of Logica: with m_ordem 3, 1, 2, Logica(1) is 3 and PosicaoDaColuna(3) is 1. A
// number not in the order gives 0.
ROWCOL CGXGridWnd::PosicaoDaColuna(ROWCOL original) const
{
  const auto it = std::find(m_ordem.begin(), m_ordem.end(), original);
  return it == m_ordem.end() ? 0 : static_cast<ROWCOL>(it - m_ordem.begin() + 1);
}

// Column 0, the row header, and positions past the end have no entry in m_ordem and are returned
// unchanged.
ROWCOL CGXGridWnd::Logica(ROWCOL coluna) const
{
  return coluna == 0 || coluna > m_ordem.size() ? coluna : m_ordem[coluna - 1];
}

BOOL CGXGridWnd::SetStyleRange(const CGXRange& faixa, const CGXStyle& estilo, GXModifyType como)
{
  BOOL todas = TRUE;
  for (ROWCOL l = faixa.top; l <= faixa.bottom; ++l)
    for (ROWCOL c = faixa.left; c <= faixa.right; ++c) {
      CGXStyle& celula = m_celulas[{l, Logica(c)}];
      // A locked read-only cell is skipped and the rest of the range is still changed, so FALSE
      // means that at least one cell was refused, not that nothing happened.
      if (m_param.IsLockReadOnly() && celula.GetReadOnly()) {
        todas = FALSE;
        continue;
      }
      celula.ChangeStyle(estilo, como);
    }
  RedrawRowCol(faixa);
  return todas;
}

BOOL CGXGridWnd::SetValueRange(const CGXRange& faixa, const char* valor)
{
  CGXStyle estilo;
  estilo.SetValue(valor);
  // Goes through SetStyleRange so that a value obeys the same read-only lock as the other
  // attributes.
  return SetStyleRange(faixa, estilo);
}

CString CGXGridWnd::GetValueRowCol(ROWCOL linha, ROWCOL coluna)
{
  CGXStyle estilo;
  // Composes instead of reading m_celulas, so a grid that supplies its values in an override of
  // ComposeStyleRowCol is read correctly too.
  ComposeStyleRowCol(linha, coluna, &estilo);
  return estilo.GetValue();
}

BOOL CGXGridWnd::GetStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, GXModifyType como, int)
{
  // Uses find, not operator[], so that reading adds no empty cells. With nothing stored, estilo is
  // left untouched and the result is FALSE.
  const auto it = m_celulas.find({linha, Logica(coluna)});
  if (it == m_celulas.end()) return FALSE;
  estilo.ChangeStyle(it->second, como);
  return TRUE;
}

void CGXGridWnd::ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo)
{
  // The default goes in first and the cell's own style over it; in the other order the default
  // would cover what the cell sets.
  estilo->ChangeStyle(m_padrao, GXModifyType::gxCopy);
  GetStyleRowCol(linha, coluna, *estilo, GXModifyType::gxOverride, 0);
}

// The grid takes ownership of the pointer. Registering an id again destroys the control held
// before, so pointers got earlier from GetRegisteredControl for that id become invalid.
void CGXGridWnd::RegisterControl(WORD id, CGXControl* controle) { m_controles[id].reset(controle); }

CGXControl* CGXGridWnd::GetRegisteredControl(WORD id) const
{
  const auto it = m_controles.find(id);
  return it == m_controles.end() ? nullptr : it->second.get();
}

BOOL CGXGridWnd::SetCurrentCell(ROWCOL linha, ROWCOL coluna)
{
  // Row 0 is accepted and leaves the grid without a current row, which GetCurrentCell reports as
  // FALSE. The selection is not touched and OnChangedSelection is not called.
  if (linha > GetRowCount() || coluna > GetColCount()) return FALSE;
  m_linhaAtual = linha;
  m_colunaAtual = coluna;
  Redraw();
  return TRUE;
}

BOOL CGXGridWnd::GetCurrentCell(ROWCOL& linha, ROWCOL& coluna) const
{
  linha = m_linhaAtual;
  coluna = m_colunaAtual;
  return m_linhaAtual != 0;
}

void CGXGridWnd::SelectRange(const CGXRange& faixa, BOOL selecionar)
{
  for (ROWCOL l = faixa.top; l <= faixa.bottom; ++l) {
    // Takes the row's entry out before adding it again, so a repeated call makes no duplicates.
    // The selection is kept as full-width ranges of a single row.
    std::erase_if(m_selecao, [l](const CGXRange& r) { return r.top == l; });
    if (selecionar) m_selecao.push_back(CGXRange(l, 0, l, GetColCount()));
  }
  OnChangedSelection(&faixa, FALSE, FALSE);
  Redraw();
}

ROWCOL CGXGridWnd::GetSelectedRows(CRowColArray& inicios, CRowColArray& fins) const
{
  inicios.clear();
  fins.clear();
  // The rows come out in the order in which they were selected, not sorted: after a drag upwards
  // from row 5 to row 3 they are 5, 4, 3.
  for (const CGXRange& r : m_selecao) {
    inicios.push_back(r.top);
    fins.push_back(r.bottom);
  }
  return static_cast<ROWCOL>(m_selecao.size());
}

BOOL CGXGridWnd::IsRowSelected(ROWCOL linha) const
{
  return std::any_of(m_selecao.begin(), m_selecao.end(), [linha](const CGXRange& r) { return linha >= r.top && linha <= r.bottom; });
}

void CGXGridWnd::OnChangedSelection(const CGXRange*, BOOL, BOOL) {}

BOOL CGXGridWnd::MoveCols(ROWCOL de, ROWCOL ate, ROWCOL destino)
{
  const ROWCOL n = GetColCount();
  // The destination is the old position to insert before, and n + 1 means after the last column.
  // Values from de to ate + 1 would leave the block where it is and are refused.
  if (de == 0 || de > ate || ate > n || destino == 0 || destino > n + 1 || (destino >= de && destino <= ate + 1)) return FALSE;
  std::vector<ROWCOL> movidas(m_ordem.begin() + (de - 1), m_ordem.begin() + ate);
  std::vector<ROWCOL> resto;
  for (ROWCOL c = 1; c <= n; ++c)
    if (c < de || c > ate) resto.push_back(m_ordem[c - 1]);
  // Once the block is taken out, positions to its right shift left by its length. Moving columns 2
  // to 3 before 5, out of five, gives 5 - 2 = 3, so the block goes in at index 2 of 1, 4, 5 and
  // the order becomes 1, 4, 2, 3, 5.
  const ROWCOL antesDe = destino > ate ? destino - (ate - de + 1) : destino;
  resto.insert(resto.begin() + (antesDe - 1), movidas.begin(), movidas.end());
  m_ordem = std::move(resto);
  // Called with the new order already in place, while the three arguments are still positions from
  // before the move.
  OnMovedCols(de, ate, destino);
  Redraw();
  return TRUE;
}

BOOL CGXGridWnd::ProcessKeys(CWnd*, UINT mensagem, UINT tecla, UINT, UINT)
{
  if (mensagem != WM_KEYDOWN || GetRowCount() == 0) return FALSE;
  ROWCOL linha = m_linhaAtual == 0 ? 1 : m_linhaAtual;
  if (tecla == VK_DOWN && linha < GetRowCount()) ++linha;
  else if (tecla == VK_UP && linha > 1) --linha;
  else if (tecla != VK_DOWN && tecla != VK_UP) return FALSE;
  SetCurrentCell(linha, m_colunaAtual == 0 ? 1 : m_colunaAtual);
  return TRUE;
}

void CGXGridWnd::OnKeyDown(UINT tecla, UINT repeticoes, UINT flags)
{
  if (!ProcessKeys(this, WM_KEYDOWN, tecla, repeticoes, flags)) Default();
}

LRESULT CGXGridWnd::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

namespace {

CPoint PontoDoParametro(LPARAM lParam)
{
  // The halves are read as signed 16-bit values, because the mouse can be left of or above the
  // window: 0xFFFF has to become -1, not 65535.
  return CPoint(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))));
}

}  // namespace

LRESULT CGXGridWnd::OnMoveMouse(WPARAM wParam, LPARAM lParam)
{
  ROWCOL linha = 0, coluna = 0;
  // A drag needs the button held, multiple selection and an anchor row set by an earlier click.
  // The anchor is checked against the present count, as rows may have gone since. Movement inside
  // the current row changes nothing, so the selection is not rebuilt and notified again.
  if (!m_arrasta || !m_multipla || (wParam & MK_BOTAO_ESQUERDO) == 0 || m_ancora == 0 || m_ancora > GetRowCount() ||
      !CelulaNoPonto(PontoDoParametro(lParam), linha, coluna) || linha == 0 || linha == m_linhaAtual)
    return Default();
  // From the clicked row towards the mouse, in that order.
  m_selecao.clear();
  const int passo = linha >= m_ancora ? 1 : -1;
  for (ROWCOL l = m_ancora;; l = static_cast<ROWCOL>(static_cast<int>(l) + passo)) {
    m_selecao.push_back(CGXRange(l, 0, l, GetColCount()));
    // Tested after the row is added, so the target row is included in both directions and a return
    // to the anchor leaves that one row selected.
    if (l == linha) break;
  }
  m_linhaAtual = linha;
  // The selection may run upwards, but the range reported has its top above its bottom. The first
  // TRUE in the call below sets a drag apart from the clicks, which pass FALSE.
  const CGXRange alterada(std::min(linha, m_ancora), 0, std::max(linha, m_ancora), GetColCount());
  OnChangedSelection(&alterada, TRUE, FALSE);
  Redraw();
  return 0;
}

LRESULT CGXGridWnd::OnBotaoEsquerdo(WPARAM wParam, LPARAM lParam)
{
  Default();  // the focus comes to the grid
  const CPoint ponto = PontoDoParametro(lParam);
  ROWCOL linha = 0, coluna = 0;
  if (CelulaNoPonto(ponto, linha, coluna)) OnLButtonClickedRowCol(linha, coluna, static_cast<UINT>(wParam), ponto);
  return 0;
}

BOOL CGXGridWnd::OnLButtonClickedRowCol(ROWCOL linha, ROWCOL, UINT, CPoint)
{
  // A click on the column headers leaves the selection as it is, and the result says that it was
  // not used.
  if (linha == 0) return FALSE;
  SelecionaPorClique(linha);
  return TRUE;
}

LRESULT CGXGridWnd::OnEscolha(WPARAM wParam, LPARAM)
{
  // The row arrives in wParam and takes the same path as a mouse click, including the Ctrl test
  // and the range check.
  SelecionaPorClique(static_cast<ROWCOL>(wParam));
  return 0;
}

void CGXGridWnd::SelecionaSomenteLinha(ROWCOL linha)
{
  if (linha == 0 || linha > GetRowCount()) return;
  // Replaces the selection whatever the state of Ctrl, and notifies through AlteraSelecao. The
  // drag anchor stays at the last clicked row.
  m_selecao.assign(1, CGXRange(linha, 0, linha, GetColCount()));
  AlteraSelecao(linha);
}

// Puts back a remembered selection without calling OnChangedSelection. Rows that no longer exist
// are left out, the order given is kept, and a current row past the end becomes 0.
void CGXGridWnd::RestauraSelecao(const CRowColArray& linhas, ROWCOL atual)
{
  m_selecao.clear();
  for (const ROWCOL linha : linhas)
    if (linha >= 1 && linha <= GetRowCount()) m_selecao.push_back(CGXRange(linha, 0, linha, GetColCount()));
  m_linhaAtual = atual <= GetRowCount() ? atual : 0;
  Redraw();
}

void CGXGridWnd::SelecionaPorClique(ROWCOL linha)
{
  if (linha == 0 || linha > GetRowCount()) return;
  // The high bit of GetKeyState tells that the key is down; the low bit, which tells a toggle, is
  // masked out.
  const bool acrescenta = m_multipla && (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (!acrescenta) m_selecao.clear();
  // With Ctrl a click toggles the row: a selected one is removed, another is added at the end.
  // Without Ctrl the list has just been emptied, so the clicked row is the one left.
  if (acrescenta && IsRowSelected(linha)) std::erase_if(m_selecao, [linha](const CGXRange& r) { return r.top == linha; });
  else m_selecao.push_back(CGXRange(linha, 0, linha, GetColCount()));
  // Set even when the click has just deselected the row, so a drag can still start from it.
  m_ancora = linha;
  AlteraSelecao(linha);
}

void CGXGridWnd::AlteraSelecao(ROWCOL linha)
{
  // The current cell is set before the notification, so an OnChangedSelection handler already sees
  // the new row; the callers have changed m_selecao by then.
  m_linhaAtual = linha;
  m_colunaAtual = 1;
  const CGXRange alterada(linha, 0, linha, GetColCount());
  OnChangedSelection(&alterada, FALSE, FALSE);
  Redraw();
}

CelulaVisivel CGXGridWnd::LeCelula(ROWCOL linha, ROWCOL coluna)
{
  CGXStyle estilo;
  ComposeStyleRowCol(linha, coluna, &estilo);
  CelulaVisivel celula;
  celula.corTexto = estilo.GetTextColor();
  celula.fundo = estilo.GetInterior();
  celula.somenteLeitura = estilo.GetReadOnly() != FALSE;
  celula.controle = estilo.GetControl();
  celula.selecionada = linha > 0 && IsRowSelected(linha);
  // The checkbox id is handled before the registered controls are looked up, as in the drawing. A
  // value different from the default style's checked value, an empty one included, reads as "[ ]".
  if (celula.controle == GX_IDS_CTRL_CHECKBOX) {
    const bool marcada = estilo.GetValue() == m_padrao.GetUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED);
    celula.texto = marcada ? "[x]" : "[ ]";
  } else if (const CGXControl* controle = GetRegisteredControl(celula.controle)) {
    celula.texto = controle->LeituraDaCelula(estilo);
  } else {
    celula.texto = estilo.GetValue();
  }
  return celula;
}

std::vector<std::vector<CString>> CGXGridWnd::LeTextosVisiveis()
{
  std::vector<std::vector<CString>> linhas;
  const ROWCOL colunas = GetColCount();
  // Row 0 is included, so the first entry holds the column headers and entry l is grid row l.
  // Hidden columns are left out, so an index within a row is not a column position.
  for (ROWCOL l = 0; l <= GetRowCount(); ++l) {
    std::vector<CString> textos;
    for (ROWCOL c = 1; c <= colunas; ++c)
      if (!IsColHidden(c)) textos.push_back(LeCelula(l, c).texto);
    linhas.push_back(std::move(textos));
  }
  return linhas;
}

CRect CGXGridWnd::RetanguloCelula(ROWCOL linha, ROWCOL coluna) const
{
  LONG x = 0;
  for (ROWCOL c = 0; c < coluna; ++c) x += GetColWidth(c);
  // Row 1 starts right below the header and later rows follow at a fixed height: row 3 is at
  // ALTURA_CABECALHO + 2 * ALTURA_LINHA. CelulaNoPonto is the inverse and must use the same
  // measures.
  const LONG y = linha == 0 ? 0 : ALTURA_CABECALHO + static_cast<LONG>(linha - 1) * ALTURA_LINHA;
  return CRect(x, y, x + GetColWidth(coluna), y + (linha == 0 ? ALTURA_CABECALHO : ALTURA_LINHA));
}

bool CGXGridWnd::CelulaNoPonto(CPoint ponto, ROWCOL& linha, ROWCOL& coluna)
{
  // The row from the fixed heights, the column from the widths: as many
  // steps as columns, whatever the rows.
  if (ponto.y < 0) return false;
  const ROWCOL l = ponto.y < ALTURA_CABECALHO ? 0 : static_cast<ROWCOL>((ponto.y - ALTURA_CABECALHO) / ALTURA_LINHA) + 1;
  if (l > GetRowCount()) return false;
  LONG x = 0;
  for (ROWCOL c = 0; c <= GetColCount(); ++c) {
    const LONG largura = GetColWidth(c);
    // The right edge is excluded, so a point on a border belongs to the column to its right, and a
    // hidden column, with width 0, cannot be hit.
    if (ponto.x >= x && ponto.x < x + largura) {
      linha = l;
      coluna = c;
      return true;
    }
    x += largura;
  }
  return false;
}

bool CGXGridWnd::DesenhaConteudo(Tela& tela, const CRect& cliente)
{
  const LeituraDoPedido instantaneo;  // the cells a drawing composes show one moment of the data
  tela.PreencheRetangulo(cliente, m_padrao.GetInterior());
  // The columns' left edges once per drawing, not once per cell.
  std::vector<LONG> esquerdas(GetColCount() + 2, 0);
  // Entry c + 1 is both the right edge of column c and the left edge of the next, hence two
  // entries more than the columns: with 2 columns there are 4, for columns 0 to 2 and the last
  // right edge.
  for (ROWCOL c = 0; c <= GetColCount(); ++c) esquerdas[c + 1] = esquerdas[c] + GetColWidth(c);
  for (ROWCOL l = 0; l <= GetRowCount(); ++l) {
    const CRect linhaInteira = RetanguloCelula(l, 0);
    // Rows go down in order, so the first one below the client area ends the drawing, and cells
    // out of sight are not composed. The test on area.left does the same for columns.
    if (linhaInteira.top >= cliente.bottom) break;
    for (ROWCOL c = 0; c <= GetColCount(); ++c) {
      if (c > 0 && IsColHidden(c)) continue;
      const CRect area(esquerdas[c], linhaInteira.top, esquerdas[c + 1], linhaInteira.bottom);
      if (area.left >= cliente.right) break;
      // Header cells are finished here: row 0 shows its column's text, while column 0 gets just
      // the box and frame.
      if (l == 0 || c == 0) {
        tela.PreencheRetangulo(area, COR_CABECALHO);
        tela.Moldura(area, COR_LINHAS);
        if (l == 0 && c > 0) {
          CRect texto = area;
          texto.DeflateRect(2, 0);
          tela.Texto(texto, LeCelula(0, c).texto, RGB(0, 0, 0), DT_CENTER);
        }
        continue;
      }
      CGXStyle estilo;
      ComposeStyleRowCol(l, c, &estilo);
      const bool selecionada = IsRowSelected(l);
      tela.PreencheRetangulo(area, selecionada ? COR_SELECAO : estilo.GetInterior());
      tela.Moldura(area, COR_LINHAS);
      if (estilo.GetControl() == GX_IDS_CTRL_CHECKBOX) {
        // A 13 by 13 box centred across the cell: in a width of 64, (64 - 13) / 2 = 25, so it
        // spans 25 to 38 from the left edge. Its top stays 2 below the cell's top.
        const CRect caixa(area.left + (area.Width() - 13) / 2, area.top + 2, area.left + (area.Width() - 13) / 2 + 13, area.top + 15);
        tela.PreencheRetangulo(caixa, RGB(255, 255, 255));
        tela.Moldura(caixa, RGB(0, 0, 0));
        // The tick follows the same reading that LeTextosVisiveis returns, so the picture and the
        // text read cannot disagree.
        if (LeCelula(l, c).texto == "[x]") {
          tela.Linha({caixa.left + 3, caixa.top + 6}, {caixa.left + 5, caixa.top + 9}, RGB(0, 0, 0));
          tela.Linha({caixa.left + 5, caixa.top + 9}, {caixa.left + 10, caixa.top + 3}, RGB(0, 0, 0));
        }
        continue;
      }
      // A copy, so that the white text over the selection colour reaches the control without
      // altering the composed style.
      CGXStyle desenho = estilo;
      if (selecionada) desenho.SetTextColor(RGB(255, 255, 255));
      if (CGXControl* controle = GetRegisteredControl(estilo.GetControl())) {
        controle->Draw(tela, area, l, c, desenho);
      } else {
        // An id with no registered control is drawn as plain text by a temporary base control,
        // which is not added to m_controles.
        CGXControl base(this);
        base.Draw(tela, area, l, c, desenho);
      }
    }
  }
  return true;
}
