/*
 * Builds the panes chosen by the option bits and lets other threads change them. The global
 * functions find the bar through one shared handle and send or post it a message, so the handlers
 * run on the thread that owns the bar; work texts travel in a locked shared string, message texts
 * as a heap copy. Owner-drawn panes need WM_DRAWITEM, which goes to the parent, so Cria subclasses
 * the parent and OnDestroy gives its procedure back. The options must be set before Cria, which
 * builds the panes from them.
 */
#include "framework/ui/CQVStatusBar.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CEvent.h"
#include "mfc/CoresSistema.h"

namespace {

constexpr UINT INDICADOR_MENSAGEM = 548;
constexpr UINT INDICADOR_TRABALHO = 550;
constexpr UINT INDICADOR_ICONE = 551;
constexpr UINT INDICADOR_IMAGEM = 552;
constexpr UINT INDICADOR_USUARIO = 553;
constexpr UINT BITMAP_IMAGENS = 563;
constexpr UINT BITMAP_ANIMACAO = 579;
constexpr LONG LARGURA_ANIMACAO = 26;
// Window property on the parent that keeps its earlier procedure: written by Cria, read for each
// forwarded message, removed by OnDestroy.
constexpr const char* PROPRIEDADE = "CQVStatusBarProp";

// The status bar the global functions address, the text handed to it and
// its lock. The lock starts free, so the text functions never wait for a
// status bar that was never made.
struct Compartilhado {
  std::atomic<HWND> barra{nullptr};
  CString texto;
  CEvent trava{TRUE};
};

Compartilhado& Status()
{
  static Compartilhado compartilhado;
  return compartilhado;
}

void GuardaTexto(const char* texto)
{
  Compartilhado& s = Status();
  // Lock takes the event and SetEvent gives it back. The lock is not held while a message is sent,
  // as the handler takes it too in CopiaTexto.
  s.trava.Lock();
  s.texto = texto;
  s.trava.SetEvent();
}

CString CopiaTexto()
{
  Compartilhado& s = Status();
  s.trava.Lock();
  const CString copia = s.texto;
  s.trava.SetEvent();
  return copia;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQVStatusBar, CStatusBar)
  ON_WM_SYSCOLORCHANGE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_STATUS_ICONE, OnIcone)
  ON_MESSAGE(WM_STATUS_TEXTO, OnTexto)
  ON_MESSAGE(WM_STATUS_ANIMACAO, OnAnimacao)
  ON_MESSAGE(WM_STATUS_IMAGEM, OnImagem)
  ON_MESSAGE(WM_STATUS_MENSAGEM, OnMensagem)
END_MESSAGE_MAP()

CQVStatusBar::CQVStatusBar() { Status().trava.SetEvent(); }

// Destroyed while still a status bar, so the parent gets its procedure back.
CQVStatusBar::~CQVStatusBar() { DestroyWindow(); }

void CQVStatusBar::CarregaBitmaps()
{
  m_bitmapsIcone = std::make_unique<ModeloBitmap[]>(3);
  // The position is the icon state, so state 0 shows 561 and state 1 shows 560. Each load starts
  // again from the resource, because greys already replaced can't be found after a colour change.
  const UINT ids[] = {561, 560, 562};
  for (int i = 0; i < 3; ++i) {
    if (const ModeloBitmap* b = ProcuraBitmap(ids[i])) m_bitmapsIcone[i] = *b;
    for (COLORREF& pixel : m_bitmapsIcone[i].pixels)
      if (pixel == RGB(192, 192, 192)) pixel = GetSysColor(COLOR_BTNFACE);
  }
}

BOOL CQVStatusBar::Cria(CWnd* pai)
{
  struct Opcional {
    int bit;
    UINT indicador;
  };
  // This table, not the bit numbers, fixes the order of the panes. The default options 23 (1 + 2 +
  // 4 + 16) give Caps, Num, Scroll and icon after the first pane, which is always there.
  static const Opcional ordem[] = {{3, INDICADOR_MENSAGEM}, {5, INDICADOR_TRABALHO}, {7, INDICADOR_USUARIO}, {6, INDICADOR_IMAGEM},
                                   {0, ID_INDICATOR_CAPS},  {1, ID_INDICATOR_NUM},   {2, ID_INDICATOR_SCRL},  {4, INDICADOR_ICONE}};
  std::vector<UINT> indicadores{0};
  for (const Opcional& o : ordem) {
    if ((m_opcoes & (1u << o.bit)) == 0) continue;
    indicadores.push_back(o.indicador);
    if (o.bit == 6) {
      m_listaImagens = std::make_unique<CImageList>();
      m_listaImagens->Create(BITMAP_IMAGENS, 15, 0, RGB(255, 0, 255));
    }
    if (o.bit == 4) CarregaBitmaps();
  }
  if (!Create(pai, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return FALSE;
  if (!SetIndicators(indicadores.data(), static_cast<int>(indicadores.size()))) return FALSE;
  for (int i = 1; i < GetCount(); ++i) {
    UINT id = 0, estilo = 0;
    int largura = 0;
    GetPaneInfo(i, id, estilo, largura);
    switch (id) {
      case INDICADOR_MENSAGEM: SetPaneInfo(i, id, SBPS_NORMAL, LarguraTexto(GetPaneText(i))); break;
      case INDICADOR_TRABALHO: SetPaneInfo(i, id, SBPS_NORMAL, 0); break;
      case INDICADOR_USUARIO: SetPaneInfo(i, id, SBPS_OWNERDRAW, 180); break;
      case INDICADOR_IMAGEM: SetPaneInfo(i, id, SBPS_OWNERDRAW, 14); break;
      case INDICADOR_ICONE: SetPaneInfo(i, id, SBPS_OWNERDRAW | SBPS_NOBORDERS, 38); break;
      default: break;
    }
  }
  if ((m_opcoes & (1u << 5)) != 0) {
    CWndBmpAnimate::RegistraClasse();
    m_animacao = std::make_unique<CWndBmpAnimate>();
    CRect area;
    GetItemRect(CommandToIndex(INDICADOR_TRABALHO), &area);
    // Leaves one pixel free at each edge: a width of 26 gives a window 24 wide, the same size
    // PosicionaAnimacao uses.
    area = CRect(area.left + 1, area.top + 1, area.left + LARGURA_ANIMACAO - 1, area.bottom - 1);
    if (!m_animacao->CreateEx(0, "WNDBMPANIMATE", "", WS_CHILD, area, this, 0)) return FALSE;
    auto lista = std::make_unique<CImageList>();
    if (!lista->Create(BITMAP_ANIMACAO, LARGURA_ANIMACAO, 0, RGB(0, 255, 0))) return FALSE;
    m_animacao->SetImageList(lista.release());
  }
  // Published only once the panes are ready, so the global functions don't address a bar whose
  // Cria failed; a later bar replaces an earlier one.
  Status().barra = m_hWnd;
  // A parent already subclassed by a status bar keeps its kept procedure:
  // keeping JanelaPaiStatusBar itself would make it call itself for ever.
  if (ProcedimentoDe(pai->m_hWnd) != &JanelaPaiStatusBar)
    SetProp(pai->m_hWnd, PROPRIEDADE, reinterpret_cast<HANDLE>(TrocaProcedimento(pai->m_hWnd, &JanelaPaiStatusBar)));
  return TRUE;
}

LRESULT JanelaPaiStatusBar(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  const auto anterior = reinterpret_cast<WNDPROC>(GetProp(janela, PROPRIEDADE));
  if (mensagem == WM_DRAWITEM) {
    auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
    // Only the bar the global functions address is drawn here; other owner-drawn items go on to
    // the earlier procedure.
    if (item != nullptr && item->hwndItem == Status().barra.load()) {
      if (auto* barra = dynamic_cast<CQVStatusBar*>(CWnd::FromHandlePermanent(item->hwndItem))) {
        barra->DrawItem(item);
        return TRUE;
      }
    }
  }
  return CallWindowProc(anterior, janela, mensagem, wParam, lParam);
}

CString CQVStatusBar::TextoUsuario() const
{
  // A line break separates the two names: for ANA and ACME it is at 3, so Left(3) is ANA and
  // Mid(4) is ACME.
  const int quebra = m_usuarioEmpresa.Find('\n');
  if (quebra >= 0) return "Usuário: " + m_usuarioEmpresa.Left(quebra) + "  Empresa: " + m_usuarioEmpresa.Mid(quebra + 1);
  return m_usuarioEmpresa.IsEmpty() ? CString() : "Usuário: " + m_usuarioEmpresa;
}

void CQVStatusBar::SetUsuarioEmpresa(const char* usuario, const char* empresa)
{
  m_usuarioEmpresa = usuario;
  if (empresa != nullptr && *empresa != '\0') m_usuarioEmpresa += CString("\n") + empresa;
  Invalidate();
}

void CQVStatusBar::AjustaLarguraPainel(int painel, const char* texto)
{
  UINT id = 0, estilo = 0;
  int largura = 0;
  GetPaneInfo(painel, id, estilo, largura);
  SetPaneInfo(painel, id, estilo, std::max<LONG>(0, LarguraTexto(CString(texto))));
}

void CQVStatusBar::DrawItem(LPDRAWITEMSTRUCT item)
{
  const UINT id = GetItemID(static_cast<int>(item->itemID));
  Tela& tela = *item->hDC;
  const CRect& area = item->rcItem;
  if (id == INDICADOR_ICONE && m_bitmapsIcone) {
    const ModeloBitmap& b = m_bitmapsIcone[m_iconeAtual];
    tela.Imagem(CRect(area.TopLeft(), CSize(b.largura, b.altura)), b, CRect(0, 0, b.largura, b.altura));
  } else if (id == INDICADOR_IMAGEM && m_listaImagens) {
    m_listaImagens->Draw(tela, m_imagemAtual, area.TopLeft());
  } else if (id == INDICADOR_USUARIO) {
    const CString texto = TextoUsuario();
    const int indice = static_cast<int>(item->itemID);
    UINT idPainel = 0, estilo = 0;
    int largura = 0;
    GetPaneInfo(indice, idPainel, estilo, largura);
    // The pane starts 180 wide. For a text 150 wide the first draw only sets 152 and paints
    // nothing; the next one finds 152 and paints.
    if (largura == LarguraTexto(texto) + 2) {
      tela.PreencheRetangulo(area, GetSysColor(COLOR_BTNFACE));
      tela.Texto(CRect(area.left + 2, area.top, area.right, area.bottom), texto, RGB(0, 0, 0), DT_LEFT);
    } else {
      SetPaneInfo(indice, idPainel, estilo, LarguraTexto(texto) + 2);
    }
  }
}

void CQVStatusBar::OnSysColorChange()
{
  if ((m_opcoes & (1u << 4)) != 0) CarregaBitmaps();
  Default();
}

void CQVStatusBar::PosicionaAnimacao()
{
  if (!m_animacao || m_animacao->m_hWnd == nullptr) return;
  CRect area;
  GetItemRect(CommandToIndex(INDICADOR_TRABALHO), &area);
  m_animacao->MoveWindow(area.left + 1, area.top + 1, LARGURA_ANIMACAO - 2, area.Height() - 2);
}

void CQVStatusBar::OnSize(UINT, int, int)
{
  PosicionaAnimacao();
  Default();
}

void CQVStatusBar::OnDestroy()
{
  if (const HWND pai = PaiDe(m_hWnd)) {
    // Removing the property and restoring the procedure go together: JanelaPaiStatusBar has
    // nothing to forward to without it.
    const auto anterior = reinterpret_cast<WNDPROC>(RemoveProp(pai, PROPRIEDADE));
    if (anterior != nullptr) TrocaProcedimento(pai, anterior);
  }
  HWND eu = m_hWnd;
  // Cleared only if it still names this bar, so a newer one stays reachable.
  Status().barra.compare_exchange_strong(eu, nullptr);
  Default();
}

LRESULT CQVStatusBar::OnIcone(WPARAM wParam, LPARAM)
{
  // A negative index arrives as a huge WPARAM and is refused by the same test.
  if ((m_opcoes & (1u << 4)) != 0 && wParam <= 2) {
    m_iconeAtual = static_cast<WORD>(wParam);
    Invalidate();
  }
  return 0;
}

void CQVStatusBar::MostraTextoTrabalho(bool animando)
{
  const int painel = CommandToIndex(INDICADOR_TRABALHO);
  if (painel < 0) return;
  m_textoTrabalho = CopiaTexto();
  // The blanks keep the text clear of the animation at the pane's left edge.
  const CString mostrado = animando ? CString(' ', 11) + m_textoTrabalho : m_textoTrabalho;
  AjustaLarguraPainel(painel, mostrado);
  PosicionaAnimacao();
  SetPaneText(painel, mostrado);
}

LRESULT CQVStatusBar::OnTexto(WPARAM, LPARAM)
{
  MostraTextoTrabalho(m_animacao && m_animacao->EstaAnimando());
  return 0;
}

LRESULT CQVStatusBar::OnAnimacao(WPARAM wParam, LPARAM lParam)
{
  const int painel = CommandToIndex(INDICADOR_TRABALHO);
  if (painel < 0) return 0;
  if (wParam == 0) {
    MostraTextoTrabalho(true);
    // Undoes the packing of IniciaAnimacaoStatus; the cast to SHORT brings a last index of -1 back
    // from 0xFFFF.
    if (m_animacao) m_animacao->Inicia(static_cast<int>(static_cast<std::uintptr_t>(lParam) >> 16), static_cast<SHORT>(lParam & 0xFFFF));
  } else {
    if (m_animacao) m_animacao->Para();
    m_textoTrabalho = CopiaTexto();
    UINT id = 0, estilo = 0;
    int largura = 0;
    GetPaneInfo(painel, id, estilo, largura);
    // Width 0 closes the pane; the next work text widens it again.
    SetPaneInfo(painel, id, estilo, 0);
    SetPaneText(painel, m_textoTrabalho);
  }
  Invalidate();
  return 0;
}

LRESULT CQVStatusBar::OnImagem(WPARAM wParam, LPARAM)
{
  if (static_cast<int>(wParam) != m_imagemAtual) {
    m_imagemAtual = static_cast<int>(wParam);
    Invalidate();
  }
  return 0;
}

LRESULT CQVStatusBar::OnMensagem(WPARAM, LPARAM lParam)
{
  char* texto = reinterpret_cast<char*>(lParam);
  const int painel = CommandToIndex(INDICADOR_MENSAGEM);
  if (painel >= 0 && texto != nullptr) {
    AjustaLarguraPainel(painel, texto);
    SetPaneText(painel, texto);
  }
  // The handler owns the copy made by MostraMensagemStatus, so it is freed even when there is no
  // message pane.
  std::free(texto);
  return 0;
}

void SetIconeStatus(int indice)
{
  const HWND barra = Status().barra;
  if (barra == nullptr) return;
  // State 2 is sent, so the caller waits until it has been handled; the others are posted and
  // return at once.
  if (indice == 2) SendMessage(barra, WM_STATUS_ICONE, 2, 0);
  else PostMessage(barra, WM_STATUS_ICONE, static_cast<WPARAM>(indice), 0);
}

void MostraTextoStatus(const char* texto)
{
  GuardaTexto(texto);
  SendMessage(Status().barra, WM_STATUS_TEXTO, 0, 0);
}

void IniciaAnimacaoStatus(const char* texto, int primeiro, int ultimo)
{
  GuardaTexto(texto);
  // First image in the high part, last in the low 16 bits: 2 and 9 give 131081.
  SendMessage(Status().barra, WM_STATUS_ANIMACAO, 0,
              static_cast<LPARAM>((static_cast<std::uintptr_t>(primeiro) << 16) | (static_cast<std::uintptr_t>(ultimo) & 0xFFFF)));
}

void TerminaAnimacaoStatus(const char* texto)
{
  GuardaTexto(texto);
  // Posted, so the text is read only when the message is handled; a text stored meanwhile is the
  // one shown.
  PostMessage(Status().barra, WM_STATUS_ANIMACAO, 1, 0);
}

void SetImagemStatus(int indice)
{
  if (const HWND barra = Status().barra) PostMessage(barra, WM_STATUS_IMAGEM, static_cast<WPARAM>(indice), 0);
}

void MostraMensagemStatus(const char* texto)
{
  const HWND barra = Status().barra;
  if (barra == nullptr || texto == nullptr) return;
  // PostMessage returns before the text is read, so the message carries its own copy. If posting
  // fails no handler will free it, so it is freed here.
  char* copia = strdup(texto);
  if (!PostMessage(barra, WM_STATUS_MENSAGEM, 0, reinterpret_cast<LPARAM>(copia))) std::free(copia);
}
