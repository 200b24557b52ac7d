/*
 * Keeps a list of tools and one tip window that serves them all, with m_mostrada as the index of
 * the tool on show, or -1. RelayEvent drives it: a mouse move looks for a tool under the pointer
 * and leads to Mostra or Pop. The index refers to a place in m_ferramentas, so Pop has to run
 * before entries are removed.
 */
#include "mfc/CToolTipCtrl.h"

#include <algorithm>
#include <mutex>

#include "mfc/ArvoreJanelas.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/Recursos.h"
#include "mfc/Tela.h"

namespace {

constexpr LONG MARGEM_DICA = 4;
constexpr LONG ALTURA_DICA = ALTURA_TEXTO + 6;

void RegistraClasseDica()
{
  static std::once_flag feito;
  // The static flag limits registration to one successful run per process, even when several
  // threads create tips.
  std::call_once(feito, [] { RegistraClasseJanela({"tooltips_class32", nullptr, nullptr}); });
}

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* dono, DWORD estilo)
{
  if (dono == nullptr || !JanelaExiste(dono->m_hWnd)) return FALSE;
  RegistraClasseDica();
  // The window starts with an empty rectangle; Mostra gives it a size and place each time.
  return CreateEx(0, "tooltips_class32", "", WS_POPUP | estilo, CRect(), dono, 0);
}

CToolTipCtrl::Ferramenta* CToolTipCtrl::Procura(HWND janela, UINT_PTR id)
{
  // Reuses the const search; casting the const away is sound because this object is not const
  // here.
  return const_cast<Ferramenta*>(static_cast<const CToolTipCtrl*>(this)->Procura(janela, id));
}

const CToolTipCtrl::Ferramenta* CToolTipCtrl::Procura(HWND janela, UINT_PTR id) const
{
  // A tool is identified by window and id together. The pointer returned goes into the vector, so
  // adding or removing tools can invalidate it.
  const auto it = std::find_if(m_ferramentas.begin(), m_ferramentas.end(),
                               [&](const Ferramenta& f) { return f.janela == janela && f.id == id; });
  return it != m_ferramentas.end() ? &*it : nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* ferramenta, LPCSTR texto, LPCRECT area, UINT_PTR id)
{
  if (m_hWnd == nullptr || ferramenta == nullptr || !JanelaExiste(ferramenta->m_hWnd)) return FALSE;
  if (Procura(ferramenta->m_hWnd, id) != nullptr) return FALSE;
  // Stores the window handle, not the CWnd pointer. A tool with null text is still added, with an
  // empty text that RelayEvent does not show.
  m_ferramentas.push_back({ferramenta->m_hWnd, id, CString(texto != nullptr ? texto : ""), area != nullptr ? CRect(*area) : CRect()});
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* ferramenta, UINT idTexto, LPCRECT area, UINT_PTR id)
{
  CString texto;
  CarregaTexto(idTexto, texto);
  return AddTool(ferramenta, texto, area, id);
}

void CToolTipCtrl::DelTool(CWnd* ferramenta, UINT_PTR id)
{
  if (ferramenta == nullptr) return;
  // Erasing shifts later entries: with tool 2 on show, deleting tool 0 would leave the index on
  // another tool.
  Pop();
  std::erase_if(m_ferramentas, [&](const Ferramenta& f) { return f.janela == ferramenta->m_hWnd && f.id == id; });
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(m_ferramentas.size()); }

void CToolTipCtrl::UpdateTipText(LPCSTR texto, CWnd* ferramenta, UINT_PTR id)
{
  Ferramenta* f = ferramenta != nullptr ? Procura(ferramenta->m_hWnd, id) : nullptr;
  if (f == nullptr) return;
  f->texto = texto != nullptr ? texto : "";
  // The pointer difference is the tool's index, so the window's text is replaced just when this
  // tool is the one on show.
  if (m_mostrada == f - m_ferramentas.data()) GuardaTexto(m_hWnd, f->texto);
}

void CToolTipCtrl::GetText(CString& texto, CWnd* ferramenta, UINT_PTR id) const
{
  const Ferramenta* f = ferramenta != nullptr ? Procura(ferramenta->m_hWnd, id) : nullptr;
  texto = f != nullptr ? f->texto : CString();
}

void CToolTipCtrl::Activate(BOOL ativar)
{
  m_ativo = ativar != FALSE;
  if (!m_ativo) Pop();
}

void CToolTipCtrl::RelayEvent(MSG* msg)
{
  if (msg == nullptr || m_hWnd == nullptr) return;
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      const CPoint ponto = PontoDoParametro(msg->lParam);
      // The first match in order of addition wins, so a whole-window tool added before area tools
      // of the same window hides them.
      const auto sobre = std::find_if(m_ferramentas.begin(), m_ferramentas.end(), [&](const Ferramenta& f) {
        return f.janela == msg->hwnd && (f.area.IsRectEmpty() || f.area.PtInRect(ponto));
      });
      if (m_ativo && sobre != m_ferramentas.end() && !sobre->texto.IsEmpty()) Mostra(*sobre);
      else Pop();
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
      Pop();
      return;
    default:
      return;
  }
}

// The argument must be an element of m_ferramentas, as its index is computed from its address.
void CToolTipCtrl::Mostra(const Ferramenta& ferramenta)
{
  // Below the tool, in the owner's client coordinates.
  const HWND dono = PaiDe(m_hWnd);
  const CPoint origemDono = ClienteNaTela(dono);
  const CPoint origemFerramenta = ClienteNaTela(ferramenta.janela);
  const CRect cliente = ferramenta.area.IsRectEmpty() ? AreaClienteDe(ferramenta.janela) : ferramenta.area;
  // The difference of the two screen origins places the tool inside the owner. With origins
  // (100,100) and (130,150) and an area of left 0 and bottom 20, the tip lands at x 30, y 72.
  const LONG x = origemFerramenta.x - origemDono.x + cliente.left;
  const LONG y = origemFerramenta.y - origemDono.y + cliente.bottom + 2;
  LONG largura = LarguraTexto(ferramenta.texto) + 2 * MARGEM_DICA;
  // The limit applies to the text alone, with margins added: text 200 wide under a limit of 120
  // gives 128. Zero or less means no limit.
  if (m_larguraMaxima > 0) largura = std::min(largura, m_larguraMaxima + 2 * MARGEM_DICA);
  GuardaTexto(m_hWnd, ferramenta.texto);
  GuardaRetangulo(m_hWnd, CRect(x, y, x + largura, y + ALTURA_DICA));
  m_mostrada = &ferramenta - m_ferramentas.data();
  MostraJanela(m_hWnd, SW_SHOW);
}

void CToolTipCtrl::Pop()
{
  m_mostrada = -1;
  if (m_hWnd != nullptr) MostraJanela(m_hWnd, SW_HIDE);
}

CString CToolTipCtrl::TextoMostrado() const
{
  // m_mostrada can stay set when the window was hidden by other means than Pop, hence the
  // visibility test.
  return m_mostrada >= 0 && EstaVisivel(m_hWnd) ? m_ferramentas[static_cast<std::size_t>(m_mostrada)].texto : CString();
}

int CToolTipCtrl::SetMaxTipWidth(int largura)
{
  const int anterior = m_larguraMaxima;
  m_larguraMaxima = largura;
  return anterior;
}
