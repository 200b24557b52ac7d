/*
 * Moves and sizes windows through an exchange of messages. SetWindowPos fills one WINDOWPOS, lets
 * the window's handlers alter it, stores the resulting rectangle and then reports it; the three
 * default handlers at the end answer those messages through the same structure. The flags
 * SetWindowPos works out on the way decide whether the last handler sends WM_MOVE and WM_SIZE. The
 * placement functions read the stored rectangle, or go through SetWindowPos to change it.
 */
#include "mfc/PosicaoJanela.h"

#include <algorithm>

#include "mfc/ArvoreJanelas.h"
#include "mfc/FilaJanelas.h"

namespace {

// The client area in the parent's client coordinates, for a window at `retangulo`.
CRect ClienteEm(HWND janela, const CRect& retangulo)
{
  const CPoint origem = OrigemClienteDe(janela);
  const LONG margem = origem.x;  // the frame's width, on the other three sides too
  // std::max keeps the area from turning inside out: with a margin of 3, a window 4 wide at left 0
  // would have its client from 3 to 1, and gets 3 to 3, an empty width.
  return CRect(retangulo.left + origem.x, retangulo.top + origem.y, std::max(retangulo.left + origem.x, retangulo.right - margem),
               std::max(retangulo.top + origem.y, retangulo.bottom - margem));
}

// True for a window with a sizing frame, or an overlapped one, which is neither popup nor child.
bool TemLimitesDeArrasto(HWND janela)
{
  const DWORD estilo = EstiloDe(janela);
  return (estilo & WS_THICKFRAME) != 0 || (estilo & (WS_POPUP | WS_CHILD)) == 0;
}

}  // namespace

BOOL SetWindowPos(HWND janela, HWND depoisDe, int x, int y, int largura, int altura, UINT flags)
{
  if (!JanelaExiste(janela)) return FALSE;
  const CRect antes = RetanguloDe(janela);
  // The two client flags are results worked out below, so whatever the caller passed in them is
  // cleared first.
  WINDOWPOS posicao{janela, depoisDe, x, y, largura, altura, flags & ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE)};
  if ((flags & SWP_NOMOVE) != 0) {
    posicao.x = antes.left;
    posicao.y = antes.top;
  }
  if ((flags & SWP_NOSIZE) != 0) {
    posicao.cx = antes.Width();
    posicao.cy = antes.Height();
  }
  if ((flags & SWP_NOSENDCHANGING) == 0) {
    SendMessage(janela, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&posicao));
    // A handler may destroy the window, so its existence is checked again before the handle is
    // used further.
    if (!JanelaExiste(janela)) return FALSE;
  }
  // Built from `posicao`, not from the arguments, so that changes made by the handler count.
  // Negative sizes become 0.
  const CRect depois(posicao.x, posicao.y, posicao.x + std::max(0, posicao.cx), posicao.y + std::max(0, posicao.cy));
  // A move or resize to the present place is marked as none; without SWP_FRAMECHANGED, an
  // unchanged size then skips WM_NCCALCSIZE.
  if (depois.TopLeft() == antes.TopLeft()) posicao.flags |= SWP_NOMOVE;
  if (depois.Size() == antes.Size()) posicao.flags |= SWP_NOSIZE;
  const CRect clienteAntes = ClienteEm(janela, antes);
  if ((posicao.flags & SWP_NOSIZE) == 0 || (posicao.flags & SWP_FRAMECHANGED) != 0) {
    NCCALCSIZE_PARAMS calculo;
    // The order is fixed by the message: the proposed window, the old window, the old client area.
    calculo.rgrc[0] = depois;
    calculo.rgrc[1] = antes;
    calculo.rgrc[2] = clienteAntes;
    calculo.lppos = &posicao;
    SendMessage(janela, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&calculo));
    if (!JanelaExiste(janela)) return FALSE;
  }
  // Stored before WM_WINDOWPOSCHANGED is sent, because its default handler reads the new rectangle
  // back from the window.
  GuardaRetangulo(janela, depois);
  const CRect clienteDepois = ClienteEm(janela, depois);
  if (clienteDepois.Size() == clienteAntes.Size()) posicao.flags |= SWP_NOCLIENTSIZE;
  if (clienteDepois.TopLeft() == clienteAntes.TopLeft()) posicao.flags |= SWP_NOCLIENTMOVE;
  if ((posicao.flags & SWP_SHOWWINDOW) != 0) MostraJanela(janela, SW_SHOW);
  if ((posicao.flags & SWP_HIDEWINDOW) != 0) MostraJanela(janela, SW_HIDE);
  if ((posicao.flags & SWP_NOREDRAW) == 0) PedePintura(janela);
  SendMessage(janela, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&posicao));
  return TRUE;
}

BOOL GetWindowPlacement(HWND janela, WINDOWPLACEMENT* lugar)
{
  if (lugar == nullptr || !JanelaExiste(janela)) return FALSE;
  *lugar = WINDOWPLACEMENT{};
  lugar->showCmd = SW_SHOWNORMAL;
  lugar->ptMinPosition = POINT{-1, -1};
  lugar->ptMaxPosition = POINT{-1, -1};
  lugar->rcNormalPosition = RetanguloDe(janela);
  return TRUE;
}

BOOL SetWindowPlacement(HWND janela, const WINDOWPLACEMENT* lugar)
{
  if (lugar == nullptr || lugar->length != sizeof(WINDOWPLACEMENT) || !JanelaExiste(janela)) return FALSE;
  const CRect r = lugar->rcNormalPosition;
  SetWindowPos(janela, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  MostraJanela(janela, static_cast<int>(lugar->showCmd));
  return TRUE;
}

LRESULT PosicaoMudandoPadrao(HWND janela, WINDOWPOS& posicao)
{
  // With the size untouched there is nothing to limit, so WM_GETMINMAXINFO is not sent.
  if ((posicao.flags & SWP_NOSIZE) != 0 || !TemLimitesDeArrasto(janela)) return 0;
  MINMAXINFO limites;
  limites.ptMaxSize = POINT{32767, 32767};
  limites.ptMaxTrackSize = POINT{32767, 32767};
  SendMessage(janela, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limites));
  // std::clamp is undefined when the low bound passes the high one, hence the inner std::max: a
  // minimum of 300 with a maximum of 200 gives 300, so the minimum wins.
  posicao.cx = std::clamp<int>(posicao.cx, limites.ptMinTrackSize.x, std::max(limites.ptMinTrackSize.x, limites.ptMaxTrackSize.x));
  posicao.cy = std::clamp<int>(posicao.cy, limites.ptMinTrackSize.y, std::max(limites.ptMinTrackSize.y, limites.ptMaxTrackSize.y));
  return 0;
}

LRESULT CalculaAreaClientePadrao(HWND janela, BOOL calculaValidas, LPARAM parametros)
{
  if (parametros == 0) return 0;
  // The message has two forms: with TRUE the parameter is an NCCALCSIZE_PARAMS whose first
  // rectangle is replaced, otherwise it is a plain RECT. Both take the window's rectangle in and
  // give the client area out.
  RECT* r = calculaValidas ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(parametros)->rgrc[0] : reinterpret_cast<RECT*>(parametros);
  *r = ClienteEm(janela, *r);
  return 0;
}

LRESULT PosicaoMudouPadrao(HWND janela, const WINDOWPOS& posicao)
{
  if ((posicao.flags & SWP_NOCLIENTMOVE) == 0) {
    const CRect r = RetanguloDe(janela);
    const CPoint origem = OrigemClienteDe(janela);
    // Each coordinate travels as 16 bits: -5 goes as 65531, so a handler has to read the halves as
    // signed.
    SendMessage(janela, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(r.left + origem.x), static_cast<WORD>(r.top + origem.y)));
  }
  if ((posicao.flags & SWP_NOCLIENTSIZE) == 0) {
    const CRect cliente = AreaClienteDe(janela);
    SendMessage(janela, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cliente.Width()), static_cast<WORD>(cliente.Height())));
  }
  return 0;
}
