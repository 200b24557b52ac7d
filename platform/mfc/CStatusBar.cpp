/*
 * Keeps a list of panes and paints them from left to right along the bottom of the parent window.
 * SetIndicators rebuilds the list, and the setters then change single panes by index. Positions
 * are not stored: GetItemRect works them out from the client width and the pane widths each time,
 * and drawing uses the same calculation. Owner-drawn panes are handed to the parent through
 * WM_DRAWITEM instead of getting their text drawn.
 */
#include "mfc/CStatusBar.h"

#include <mutex>

#include "mfc/ArvoreJanelas.h"
#include "mfc/Recursos.h"

BOOL CStatusBar::Create(CWnd* pai, DWORD estilo, UINT id)
{
  static std::once_flag registrada;
  // The window class must be registered before the first CreateEx and only once per process,
  // however many bars are made.
  std::call_once(registrada, [] { RegistraClasseJanela({"msctls_statusbar32", nullptr, nullptr}); });
  if (pai == nullptr) return FALSE;
  CRect cliente;
  pai->GetClientRect(&cliente);
  // CBRS_BOTTOM is taken out of the style because the rectangle already places the bar at the
  // bottom.
  return CreateEx(0, "msctls_statusbar32", "", estilo & ~CBRS_BOTTOM,
                  CRect(0, cliente.bottom - ALTURA, cliente.right, cliente.bottom), pai, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int quantos)
{
  // Earlier panes go away with their texts and widths, so changes made through the setters must be
  // repeated after this call.
  m_paineis.clear();
  for (int i = 0; i < quantos; ++i) {
    Painel painel;
    painel.id = ids[i];
    if (ids[i] != 0) CarregaTexto(ids[i], painel.texto);
    painel.largura = ids[i] == 0 ? 0 : LarguraTexto(painel.texto);
    // The first pane stretches whatever its id; its stored width is not used for layout.
    painel.estilo = i == 0 ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NORMAL;
    m_paineis.push_back(painel);
  }
  Invalidate();
  return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
  // With duplicate ids the lowest index wins.
  for (std::size_t i = 0; i < m_paineis.size(); ++i)
    if (m_paineis[i].id == id) return static_cast<int>(i);
  return -1;
}

UINT CStatusBar::GetItemID(int painel) const
{
  // 0 is the answer for an index out of range and also for a pane whose id is 0.
  return painel >= 0 && painel < GetCount() ? m_paineis[static_cast<std::size_t>(painel)].id : 0;
}

void CStatusBar::SetPaneInfo(int painel, UINT id, UINT estilo, int largura)
{
  if (painel < 0 || painel >= GetCount()) return;
  Painel& p = m_paineis[static_cast<std::size_t>(painel)];
  p.id = id;
  p.estilo = estilo;
  p.largura = largura;
  Invalidate();
}

void CStatusBar::GetPaneInfo(int painel, UINT& id, UINT& estilo, int& largura) const
{
  // An index out of range gives the values of a default pane: id 0, SBPS_NORMAL and width 0.
  const Painel p = painel >= 0 && painel < GetCount() ? m_paineis[static_cast<std::size_t>(painel)] : Painel{};
  id = p.id;
  estilo = p.estilo;
  largura = p.largura;
}

UINT CStatusBar::GetPaneStyle(int painel) const
{
  return painel >= 0 && painel < GetCount() ? m_paineis[static_cast<std::size_t>(painel)].estilo : 0;
}

void CStatusBar::SetPaneStyle(int painel, UINT estilo)
{
  if (painel >= 0 && painel < GetCount()) m_paineis[static_cast<std::size_t>(painel)].estilo = estilo;
}

BOOL CStatusBar::SetPaneText(int painel, LPCSTR texto, BOOL atualiza)
{
  if (painel < 0 || painel >= GetCount()) return FALSE;
  m_paineis[static_cast<std::size_t>(painel)].texto = texto;
  if (atualiza) Invalidate();
  return TRUE;
}

CString CStatusBar::GetPaneText(int painel) const
{
  return painel >= 0 && painel < GetCount() ? m_paineis[static_cast<std::size_t>(painel)].texto : CString();
}

void CStatusBar::GetItemRect(int painel, LPRECT retangulo) const
{
  CRect cliente;
  GetClientRect(&cliente);
  LONG fixos = 0;
  // Each fixed pane costs its width plus a 2-pixel gap. In a client 300 wide with panes 1 and 2 of
  // 40 and 30, fixos is 74, so pane 0 spans 0 to 226, pane 1 228 to 268 and pane 2 270 to 300.
  for (std::size_t i = 1; i < m_paineis.size(); ++i) fixos += m_paineis[i].largura + 2;
  LONG x = 0;
  for (int i = 0; i < GetCount(); ++i) {
    // When the fixed panes need more than the client width, pane 0 shrinks to 0 instead of going
    // negative, and the others run past the right edge.
    const LONG largura = i == 0 ? std::max<LONG>(0, cliente.Width() - fixos) : m_paineis[static_cast<std::size_t>(i)].largura;
    if (i == painel) {
      *retangulo = CRect(x, 2, x + largura, cliente.bottom);
      return;
    }
    x += largura + 2;
  }
  *retangulo = CRect();
}

bool CStatusBar::DesenhaConteudo(Tela& tela, const CRect& cliente)
{
  tela.PreencheRetangulo(cliente, RGB(240, 240, 240));
  for (int i = 0; i < GetCount(); ++i) {
    CRect area;
    GetItemRect(i, &area);
    const Painel& p = m_paineis[static_cast<std::size_t>(i)];
    if ((p.estilo & SBPS_NOBORDERS) == 0) tela.Moldura(area, RGB(160, 160, 160));
    if ((p.estilo & SBPS_OWNERDRAW) != 0) {
      DRAWITEMSTRUCT item;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID());
      item.itemID = static_cast<UINT>(i);
      item.hwndItem = m_hWnd;
      item.hDC = &tela;
      item.rcItem = area;
      // The item lives on the stack and SendMessage returns only after the parent has handled it,
      // so the pointer is good only during the message.
      if (const HWND pai = PaiDe(m_hWnd)) ::SendMessage(pai, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
      continue;
    }
    tela.Texto(CRect(area.left + 2, area.top, area.right - 2, area.bottom), p.texto, RGB(0, 0, 0), DT_LEFT);
  }
  return true;
}
