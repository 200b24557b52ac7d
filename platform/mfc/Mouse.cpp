/*
 * Turns points into windows, list items and header cells, and posts the mouse messages that a real
 * click, move or drag would produce. A posting function first finds its target by walking down the
 * window tree, converting the point to each child's client coordinates on the way, and then packs
 * the converted point into lParam. Messages are queued, not sent, so a target is chosen from the
 * windows as they stand at the call. The list functions work from fixed row and border sizes and
 * from the list's model.
 */
#include "mfc/Mouse.h"

#include <algorithm>

#include "mfc/ArvoreJanelas.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/Cursor.h"
#include "mfc/FilaJanelas.h"

namespace {

// Windows that answer a hit test with "transparent" at the point.
bool DeixaPassar(HWND janela, CPoint pontoCliente)
{
  const std::string& classe = ClasseDe(janela);
  const DWORD estilo = EstiloDe(janela);
  constexpr DWORD SS_NOTIFY = 0x0100;
  if (classe == "Static") return (estilo & SS_NOTIFY) == 0;
  // The type is a number in the low four bits, not a set of flags: BS_GROUPBOX (7) contains all
  // the bits of BS_AUTOCHECKBOX (3), so the whole field is compared.
  if (classe == "Button") return (estilo & BS_TYPEMASK) == BS_GROUPBOX;
  if (classe == "SysTabControl32") return pontoCliente.y >= ALTURA_FILEIRA_ABAS;
  return false;
}

// Takes off the child's position and then the offset of its client area: a child at (30, 40) with
// client origin (2, 2) sees the parent's point (50, 60) as (18, 18).
CPoint NoCliente(HWND filho, CPoint pontoNoPai)
{
  const CRect r = RetanguloDe(filho);
  const CPoint origem = OrigemClienteDe(filho);
  return CPoint(pontoNoPai.x - r.left - origem.x, pontoNoPai.y - r.top - origem.y);
}

// A window that lets a click through still takes it for a child of its own
// there (a tab control's page).
bool TemFilhoNoPonto(HWND janela, CPoint ponto)
{
  for (HWND filho : FilhosDe(janela))
    if ((EstiloDe(filho) & WS_VISIBLE) != 0 && AreaSensivel(filho).PtInRect(NoCliente(filho, ponto))) return true;
  return false;
}

AlvoDoMouse PostaCliqueNoAlvo(const AlvoDoMouse& alvo, BotaoMouse botao, WPARAM extras)
{
  const LPARAM onde = ParametroDoPonto(alvo.ponto);
  const bool esquerdo = botao == BotaoMouse::Esquerdo;
  // The button's own flag is set on the press but not on the release, when it is already up: a
  // left click with MK_SHIFT posts 0x0005, then 0x0004.
  PostMessage(alvo.janela, esquerdo ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, (esquerdo ? MK_LBUTTON : MK_RBUTTON) | extras, onde);
  PostMessage(alvo.janela, esquerdo ? WM_LBUTTONUP : WM_RBUTTONUP, extras, onde);
  return alvo;
}

}  // namespace

CRect AreaSensivel(HWND janela)
{
  CRect area(CPoint(0, 0), RetanguloDe(janela).Size());
  // Client coordinates start inside the border, so the border gets negative ones: a 100 by 30
  // window with client origin (2, 2) gives (-2, -2) to (98, 28).
  area.OffsetRect(-OrigemClienteDe(janela).x, -OrigemClienteDe(janela).y);
  if (ClasseDe(janela) == "ComboBox") area.bottom = std::min(area.bottom, area.top + ALTURA_COMBO_FECHADO);
  return area;
}

AlvoDoMouse JanelaNoPonto(HWND raiz, CPoint ponto)
{
  // The root is the answer when no child takes the point; whether the point lies inside the root
  // is not checked.
  AlvoDoMouse alvo{raiz, ponto};
  for (bool desceu = true; desceu;) {
    desceu = false;
    for (HWND filho : FilhosDe(alvo.janela)) {
      if ((EstiloDe(filho) & WS_VISIBLE) == 0) continue;
      const CPoint noFilho = NoCliente(filho, alvo.ponto);
      if (!AreaSensivel(filho).PtInRect(noFilho)) continue;
      // Tested before the disabled state, so a disabled label is passed over and does not stop the
      // search at its parent.
      if (DeixaPassar(filho, noFilho) && !TemFilhoNoPonto(filho, noFilho)) continue;
      if (!EstaHabilitada(filho)) return alvo;
      alvo = {filho, noFilho};
      desceu = true;
      // The target has changed, so the walk must start again with the new window's children.
      break;
    }
  }
  return alvo;
}

CPoint PontoNaRaiz(HWND raiz, HWND janela, CPoint ponto)
{
  const CPoint daJanela = ClienteNaTela(janela);
  const CPoint daRaiz = ClienteNaTela(raiz);
  return CPoint(ponto.x + daJanela.x - daRaiz.x, ponto.y + daJanela.y - daRaiz.y);
}

// Keeps the low 16 bits of each coordinate, so -5 travels as 0xFFFB and PontoDoParametro restores
// it; values outside -32768 to 32767 do not survive.
LPARAM ParametroDoPonto(CPoint ponto) { return MAKELPARAM(static_cast<WORD>(ponto.x), static_cast<WORD>(ponto.y)); }

CPoint PontoDoParametro(LPARAM lParam)
{
  return CPoint(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))));
}

bool NoCabecalhoDaLista(CPoint ponto) { return ponto.y < BORDA_LISTA + ALTURA_CABECALHO_LISTA; }

int ItemListaNoPonto(HWND lista, CPoint ponto)
{
  const ModeloLista* modelo = ModeloDe<ModeloLista>(lista);
  // The header is ruled out before the division, which rounds toward zero and would turn a point
  // just above the first row into item 0.
  if (modelo == nullptr || NoCabecalhoDaLista(ponto) || !AreaClienteDe(lista).PtInRect(ponto)) return -1;
  const int item = (ponto.y - BORDA_LISTA - ALTURA_CABECALHO_LISTA) / ALTURA_ITEM_LISTA;
  return item < static_cast<int>(modelo->itens.size()) ? item : -1;
}

CRect RetanguloItemLista(HWND lista, int item)
{
  const CRect cliente = AreaClienteDe(lista);
  const LONG topo = BORDA_LISTA + ALTURA_CABECALHO_LISTA + item * ALTURA_ITEM_LISTA;
  const CRect linha(BORDA_LISTA, topo, cliente.right - BORDA_LISTA, topo + ALTURA_ITEM_LISTA);
  // A row cut off by the lower border counts as out of view too.
  if (item < 0 || linha.bottom > cliente.bottom - BORDA_LISTA) return CRect();
  return linha;
}

CRect RetanguloCabecalhoLista(HWND lista, int posicao)
{
  const ModeloLista* modelo = ModeloDe<ModeloLista>(lista);
  if (modelo == nullptr || posicao < 0 || posicao >= static_cast<int>(modelo->ordem.size())) return CRect();
  LONG x = BORDA_LISTA;
  // `ordem` maps screen positions to column indexes: with widths 50, 80, 30 and order 2, 0, 1,
  // position 1 starts 30 past the border and is 50 wide.
  for (int i = 0; i < posicao; ++i) x += modelo->colunas[static_cast<std::size_t>(modelo->ordem[static_cast<std::size_t>(i)])].largura;
  const LONG largura = modelo->colunas[static_cast<std::size_t>(modelo->ordem[static_cast<std::size_t>(posicao)])].largura;
  return CRect(x, BORDA_LISTA, x + largura, BORDA_LISTA + ALTURA_CABECALHO_LISTA);
}

HWND PostaClique(HWND raiz, CPoint ponto, BotaoMouse botao, WPARAM extras)
{
  return PostaCliqueNoAlvo(JanelaNoPonto(raiz, ponto), botao, extras).janela;
}

HWND PostaDuploClique(HWND raiz, CPoint ponto)
{
  // The target is found once and reused, so all four messages reach the same window.
  const AlvoDoMouse alvo = PostaCliqueNoAlvo(JanelaNoPonto(raiz, ponto), BotaoMouse::Esquerdo, 0);
  PostMessage(alvo.janela, WM_LBUTTONDBLCLK, MK_LBUTTON, ParametroDoPonto(alvo.ponto));
  PostMessage(alvo.janela, WM_LBUTTONUP, 0, ParametroDoPonto(alvo.ponto));
  return alvo.janela;
}

HWND PostaMovimento(HWND raiz, CPoint ponto)
{
  const AlvoDoMouse alvo = JanelaNoPonto(raiz, ponto);
  const CPoint naTela = ClienteNaTela(raiz);
  SetCursorPos(naTela.x + ponto.x, naTela.y + ponto.y);
  PostMessage(alvo.janela, WM_MOUSEMOVE, 0, ParametroDoPonto(alvo.ponto));
  return alvo.janela;
}

void PostaArrastoDeColuna(HWND lista, int de, int para)
{
  const auto meio = [](const CRect& r) { return ParametroDoPonto(CPoint(r.left + r.Width() / 2, r.top + r.Height() / 2)); };
  PostMessage(lista, WM_LBUTTONDOWN, MK_LBUTTON, meio(RetanguloCabecalhoLista(lista, de)));
  PostMessage(lista, WM_ARRASTO_USUARIO, static_cast<WPARAM>(de), static_cast<LPARAM>(para));
  // Both header points are computed before the queued drag is handled, so this one refers to the
  // column order from before the move.
  PostMessage(lista, WM_LBUTTONUP, 0, meio(RetanguloCabecalhoLista(lista, para)));
}
