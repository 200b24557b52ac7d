/*
 * Gives a grid its columns, saved layout, refresh, keys and printing, working on the engine window
 * that Grade() returns. A column has two numbers: its logical index in m_informacoes, from 0, and
 * its place on the screen, from 1. The header text links the two, so the layout can only be saved
 * and restored when the titles differ. MontaGrade comes first; selection settings made earlier are
 * just stored until then. OnDestroy saves the layout while the columns still exist.
 */
#include "ferulon/CQVGrid.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ferulon/ImpressaoGrade.h"
#include "mfc/CWinThread.h"
#include "mfc/CoresSistema.h"

namespace {

constexpr char ENTRADA_ORDEM[] = "Ordem";
constexpr char ENTRADA_LARGURAS[] = "Larguras";

// "a,b,c" of numbers.
std::vector<int> LeNumeros(const CString& texto)
{
  std::vector<int> numeros;
  const std::string s(static_cast<const char*>(texto));
  std::size_t inicio = 0;
  while (inicio < s.size()) {
    const std::size_t fim = s.find(',', inicio);
    // For the last number `fim` is npos and substr stops at the end of the text. What is not a
    // number reads as 0.
    numeros.push_back(std::atoi(s.substr(inicio, fim - inicio).c_str()));
    if (fim == std::string::npos) break;
    inicio = fim + 1;
  }
  return numeros;
}

CString EscreveNumeros(const std::vector<int>& numeros)
{
  CString texto;
  for (std::size_t i = 0; i < numeros.size(); ++i) {
    CString numero;
    // The comma goes before each number but the first, the form LeNumeros reads back.
    numero.Format(i == 0 ? "%d" : ",%d", numeros[i]);
    texto += numero;
  }
  return texto;
}

}  // namespace

void CQVGrid::MontaGrade()
{
  // Set first, because AplicaSelecao does nothing without it. The columns must also exist before
  // the saved layout is read, which is checked against their number.
  m_montada = true;
  AplicaSelecao();
  ColocaColunas();
  LeGridDoRegistry();
}

void CQVGrid::AplicaSelecao()
{
  if (!m_montada) return;
  Grade().SetSelecaoMultipla(m_tipoSelecao != SelecaoUmaLinha);
  Grade().SetSelecaoPorArrasto(m_selecionaAoArrastar);
}

void CQVGrid::ColocaColunas()
{
  CGXGridWnd& grade = Grade();
  // Starts each description from its defaults, so a column that GetInformacaoColuna leaves
  // untouched has no title and is hidden. A negative number of columns counts as 0.
  m_informacoes.assign(static_cast<std::size_t>(std::max(0, m_numeroColunas)), CQVInformacaoColuna{});
  grade.SetColCount(static_cast<ROWCOL>(m_informacoes.size()));
  for (std::size_t i = 0; i < m_informacoes.size(); ++i) {
    CQVInformacaoColuna& info = m_informacoes[i];
    GetInformacaoColuna(static_cast<int>(i), info);
    // A column the user moved is found where it stands.
    const ROWCOL coluna = grade.PosicaoDaColuna(static_cast<ROWCOL>(i + 1));
    // Row 0 is the header; GetIndiceColuna later finds the column by this text.
    grade.SetValueRange(CGXRange(0, coluna), info.m_strTitulo);
    grade.SetColWidth(coluna, coluna, info.m_nLargura);
    grade.HideCols(coluna, coluna, info.m_bMostrada == 0);
  }
}

int CQVGrid::GetIndiceColuna(const char* titulo) const
{
  // The first match wins when two columns share a title.
  for (std::size_t i = 0; i < m_informacoes.size(); ++i)
    if (m_informacoes[i].m_strTitulo == titulo) return static_cast<int>(i);
  return -1;
}

int CQVGrid::GetLinhaSelecionada() const
{
  CRowColArray inicios, fins;
  // The start of the last range in the list is taken; with no selected rows, the current cell's
  // row stands in.
  if (Grade().GetSelectedRows(inicios, fins) > 0) return static_cast<int>(inicios.back());
  ROWCOL linha = 0, coluna = 0;
  return Grade().GetCurrentCell(linha, coluna) ? static_cast<int>(linha) : 0;
}

int CQVGrid::GetLinhasSelecionadas(CDWordArray& linhas) const
{
  linhas.RemoveAll();
  CRowColArray inicios, fins;
  Grade().GetSelectedRows(inicios, fins);
  // The arrays hold the first and last row of each range: 2-4 and 7-7 give 2, 3, 4, 7.
  for (std::size_t i = 0; i < inicios.size(); ++i)
    for (ROWCOL l = inicios[i]; l <= fins[i]; ++l) linhas.Add(l);
  return linhas.GetSize();
}

void CQVGrid::SelecionaLinha(int linha, int)
{
  if (linha >= 1) Grade().SelecionaSomenteLinha(static_cast<ROWCOL>(linha));
}

CString CQVGrid::SecaoConfiguracao() const { return CString(SECAO_CONFIGURACAO) + "\\" + m_id; }

// The saved order is the logical column shown at each place.
void CQVGrid::LeGridDoRegistry()
{
  CWinApp* const aplicacao = AfxGetApp();
  if (aplicacao == nullptr || m_id.IsEmpty()) return;
  CGXGridWnd& grade = Grade();
  const std::vector<int> ordem = LeNumeros(aplicacao->GetProfileString(SecaoConfiguracao(), ENTRADA_ORDEM, ""));
  const std::vector<int> larguras = LeNumeros(aplicacao->GetProfileString(SecaoConfiguracao(), ENTRADA_LARGURAS, ""));
  const std::size_t n = m_informacoes.size();
  // Also the way out when nothing was saved yet: the columns stay as described.
  if (ordem.size() != n || larguras.size() != n) return;
  // The order must name each logical column exactly once; "0,0,2" is ignored whole, before
  // anything moves.
  for (const int logica : ordem)
    if (logica < 0 || static_cast<std::size_t>(logica) >= n || std::count(ordem.begin(), ordem.end(), logica) != 1) return;
  // Places to the left are already settled, so the search starts at the current one. With titles
  // A, B, C and a saved order "2,0,1", C moves to the front and A and B then stand where they
  // should.
  for (std::size_t lugar = 0; lugar < n; ++lugar) {
    // Brings the column to its place from where it stands now.
    for (ROWCOL c = static_cast<ROWCOL>(lugar + 1); c <= grade.GetColCount(); ++c)
      if (GetIndiceColuna(grade.GetValueRowCol(0, c)) == ordem[lugar]) {
        if (c != lugar + 1) grade.MoveCols(c, c, static_cast<ROWCOL>(lugar + 1));
        break;
      }
  }
  // Widths are saved by screen place, so they are set after all the moves.
  for (std::size_t lugar = 0; lugar < n; ++lugar) {
    const auto coluna = static_cast<ROWCOL>(lugar + 1);
    grade.SetColWidth(coluna, coluna, larguras[lugar]);
  }
}

void CQVGrid::GravaGridNoRegistry()
{
  CWinApp* const aplicacao = AfxGetApp();
  // m_gravar stops only the saving; a layout saved under the same id is still loaded.
  if (aplicacao == nullptr || m_id.IsEmpty() || !m_gravar) return;
  CGXGridWnd& grade = Grade();
  std::vector<int> ordem, larguras;
  for (ROWCOL c = 1; c <= grade.GetColCount(); ++c) {
    const int logica = GetIndiceColuna(grade.GetValueRowCol(0, c));
    // One unknown header gives up the whole save, leaving the previous layout in the profile.
    if (logica < 0) return;
    ordem.push_back(logica);
    // A hidden column keeps the width it is described with.
    larguras.push_back(grade.IsColHidden(c) ? m_informacoes[static_cast<std::size_t>(logica)].m_nLargura : grade.GetColWidth(c));
  }
  aplicacao->WriteProfileString(SecaoConfiguracao(), ENTRADA_ORDEM, EscreveNumeros(ordem));
  aplicacao->WriteProfileString(SecaoConfiguracao(), ENTRADA_LARGURAS, EscreveNumeros(larguras));
}

LRESULT CQVGrid::OnAtualizaGrid(WPARAM bits, LPARAM n)
{
  CGXGridWnd& grade = Grade();
  // Keeps the lock off for the whole refresh; its destructor restores the former value on leaving.
  const TravaLiberada semTrava(grade.GetParam());
  const bool posiciona = (bits & ATUALIZA_POSICIONA) != 0;
  // The bits are handled in this order within one call, so clearing together with inserting
  // refills the grid: with n = 5 it ends with 5 rows.
  if ((bits & ATUALIZA_LIMPA) != 0) {
    EsvaziaRegistros();
    if (grade.GetRowCount() > 0) grade.RemoveRows(1, grade.GetRowCount());
    ResetGrid(false);
  }
  if ((bits & ATUALIZA_TUDO) != 0) {
    grade.RedrawRowCol(CGXRange(0, 0, grade.GetRowCount(), grade.GetColCount()));
    ResetGrid(false);
    grade.Invalidate(TRUE);
  }
  // A row number outside the grid is ignored.
  if ((bits & ATUALIZA_LINHA) != 0 && n >= 1 && static_cast<ROWCOL>(n) <= grade.GetRowCount()) {
    const auto linha = static_cast<ROWCOL>(n);
    if (posiciona) grade.SetCurrentCell(linha, 1);
    grade.RedrawRowCol(CGXRange(linha, 0, linha, grade.GetColCount()));
    grade.Invalidate();
  }
  if ((bits & ATUALIZA_INCLUI_LINHAS) != 0 && n >= 1) {
    grade.InsertRows(grade.GetRowCount() + 1, static_cast<ROWCOL>(n));
    if (posiciona) grade.SetCurrentCell(grade.GetRowCount(), 1);
  }
  // Read after the clearing above, so it counts what is left. A grid that holds no records gives
  // -1 and skips the next step.
  const LONG registros = GetQuantidadeRegistros();
  if ((bits & ATUALIZA_LINHA_REMOVIDA) != 0 && registros >= 0 && grade.GetRowCount() > 0 && n >= 0 &&
      static_cast<ROWCOL>(n) <= grade.GetRowCount()) {
    const auto linha = static_cast<ROWCOL>(n);
    if (posiciona) grade.SetCurrentCell(linha, 1);
    ResetGrid(false);
    // The row count follows the records, so the owner must have removed its record before sending
    // this bit.
    grade.SetRowCount(static_cast<ROWCOL>(registros));
    grade.Invalidate();
    // The selection stays at the same row number, or goes to the new last row: removing row 5 of 5
    // selects row 4. With n = 0 SelecionaLinha does nothing.
    if (grade.GetRowCount() > 0) SelecionaLinha(static_cast<int>(std::min(linha, grade.GetRowCount())), 1);
  }
  return 0;
}

BOOL CQVGrid::TeclasDoDono(UINT mensagem, UINT tecla)
{
  if (mensagem != WM_KEYDOWN || (tecla != VK_TAB && tecla != VK_DELETE)) return FALSE;
  CGXGridWnd& grade = Grade();
  CWnd* const dono = grade.GetParent();
  // The key counts as handled even with no owner to receive it.
  if (dono == nullptr) return TRUE;
  if (tecla == VK_DELETE) {
    EnviaComandoAoDono();
    return TRUE;
  }
  // The high bit is set while Shift is held, which makes Tab go backwards.
  const BOOL anterior = (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? TRUE : FALSE;
  if (CWnd* const proximo = dono->GetNextDlgTabItem(&grade, anterior)) proximo->SetFocus();
  return TRUE;
}

void CQVGrid::EnviaComandoAoDono() const
{
  const CGXGridWnd& grade = Grade();
  if (m_comando == 0 || grade.GetParent() == nullptr) return;
  // A zero high word and a zero lParam give the message the form of a menu command. SendMessage
  // returns only after the owner has handled it.
  grade.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_comando), 0), 0);
}

void CQVGrid::AjustaCorPeloEstado()
{
  CGXGridWnd& grade = Grade();
  // A grid whose window does not exist yet counts as enabled, so the colour can be set before
  // creation.
  const bool habilitada = grade.m_hWnd == nullptr || grade.IsWindowEnabled() != FALSE;
  grade.StandardStyle().SetInterior(GetSysColor(habilitada ? COLOR_WINDOW : COLOR_BTNFACE));
}

void CQVGrid::OnEnable(BOOL)
{
  CGXGridWnd& grade = Grade();
  // The engine handles the message first, even when the grid is not to be recoloured.
  grade.Default();
  if (!m_corPeloEstado) return;
  AjustaCorPeloEstado();
  grade.Redraw();
}

void CQVGrid::OnLButtonDblClk(UINT, CPoint)
{
  EnviaComandoAoDono();
  Grade().Default();
}

void CQVGrid::OnDestroy()
{
  // Must come before Default: the order and widths are read from the live grid.
  GravaGridNoRegistry();
  Grade().Default();
}

BOOL CQVGrid::Imprimir(const CMapStringToString& cabecalhos, const CDWordArray* linhas)
{
  CGXGridWnd& grade = Grade();
  std::vector<ROWCOL> mostradas;
  std::vector<ColunaImpressa> colunas;
  for (ROWCOL c = 1; c <= grade.GetColCount(); ++c) {
    if (grade.IsColHidden(c)) continue;
    const CString titulo = grade.LeCelula(0, c).texto;
    const int logica = GetIndiceColuna(titulo);
    mostradas.push_back(c);
    // A header that matches no description is printed aligned to the left.
    colunas.push_back({titulo, grade.GetColWidth(c), logica < 0 ? 0 : m_informacoes[static_cast<std::size_t>(logica)].m_nAlinhamento});
  }
  std::vector<ROWCOL> escolhidas;
  if (linhas != nullptr) {
    // Rows outside the grid are dropped; the others keep the order given, repeats included.
    for (int i = 0; i < linhas->GetSize(); ++i)
      if ((*linhas)[i] >= 1 && (*linhas)[i] <= grade.GetRowCount()) escolhidas.push_back((*linhas)[i]);
  } else {
    for (ROWCOL l = 1; l <= grade.GetRowCount(); ++l) escolhidas.push_back(l);
  }
  std::vector<std::vector<CString>> textos;
  for (const ROWCOL linha : escolhidas) {
    // The reference holds only until `textos` grows again, which happens at the next row.
    std::vector<CString>& celulas = textos.emplace_back();
    for (const ROWCOL coluna : mostradas) celulas.push_back(grade.LeCelula(linha, coluna).texto);
  }
  return EntregaImpressaoGrade(MontaImpressaoGrade(cabecalhos, colunas, textos));
}
