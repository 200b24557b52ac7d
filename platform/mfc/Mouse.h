// The mouse without a mouse: a click at a point of a window's client area
// goes to the window a person would hit there, with the point in that
// window's own client coordinates. Hit-testing takes the deepest visible
// child under the point, the first made on top as in a dialog; labels,
// group boxes and a tab control's page area let the click through to what
// lies beneath, and a disabled control takes no click: its parent gets it.
//
//   PostaClique(dialogo, CPoint(120, 40), BotaoMouse::Esquerdo);
//   // WM_LBUTTONDOWN, WM_LBUTTONUP to the control under (120, 40)
#pragma once

#include "mfc/Geometria.h"
#include "mfc/Mensagens.h"

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// Height of a tab control's row of tabs; below it the pages show through.
constexpr LONG ALTURA_FILEIRA_ABAS = 20;
// A combo box is only as tall as its closed box: the rest of its
// template height is the list it drops.
constexpr LONG ALTURA_COMBO_FECHADO = 21;

struct AlvoDoMouse {
  HWND janela = nullptr;
  CPoint ponto;  // in the window's client coordinates
};

// The part of the window a click can reach, in its client coordinates.
CRect AreaSensivel(HWND janela);
// The window a click at `ponto` of `raiz`'s client area reaches.
AlvoDoMouse JanelaNoPonto(HWND raiz, CPoint ponto);
// A point of `janela`'s client area in `raiz`'s client coordinates.
CPoint PontoNaRaiz(HWND raiz, HWND janela, CPoint ponto);
// lParam of a mouse message at the point.
LPARAM ParametroDoPonto(CPoint ponto);
CPoint PontoDoParametro(LPARAM lParam);

// The list item under a point of the list's client area: -1 on the
// header or below the last item.
int ItemListaNoPonto(HWND lista, CPoint ponto);
bool NoCabecalhoDaLista(CPoint ponto);
// Where the item lies in the list's client area (empty when out of view).
CRect RetanguloItemLista(HWND lista, int item);
// Where the header of the column at the screen position lies in the
// list's client area (empty when there is no such column).
CRect RetanguloCabecalhoLista(HWND lista, int posicao);

enum class BotaoMouse { Esquerdo, Direito };

// Posts a click (button down and up) at the point of `raiz`'s client
// area to the window under it; `extras` adds MK_SHIFT / MK_CONTROL.
// Answers the window reached.
HWND PostaClique(HWND raiz, CPoint ponto, BotaoMouse botao, WPARAM extras = 0);
// Posts a double click: down, up, WM_LBUTTONDBLCLK, up.
HWND PostaDuploClique(HWND raiz, CPoint ponto);
// Puts the cursor at the point of `raiz`'s client area and posts
// WM_MOUSEMOVE to the window under it. Answers the window reached.
HWND PostaMovimento(HWND raiz, CPoint ponto);
// A drag of a list's column header from one screen position to another:
// the button goes down on the first header, the column is dragged
// (WM_ARRASTO_USUARIO) and the button comes up over the second header.
void PostaArrastoDeColuna(HWND lista, int de, int para);
