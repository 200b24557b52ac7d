// The tab order of a dialog: its children in creation order, where a
// visible, enabled child marked WS_EX_CONTROLPARENT (a page, a host's
// panel) is walked into instead of being a stop itself. A dialog that is
// such a child of another hands its keyboard navigation to its parent, so
// Tab crosses from a page into its host and back.
//
//   HWND raiz = RaizDeNavegacao(pagina);
//   HWND proximo = ProximaParada(raiz, foco, false);
#pragma once

#include "mfc/Mensagens.h"

// The window whose tab order `dialogo` belongs to: it climbs while the
// window is a child marked WS_EX_CONTROLPARENT.
HWND RaizDeNavegacao(HWND dialogo);
// The next (or previous) visible, enabled WS_TABSTOP window under `raiz`
// after `atual`, wrapping round; the first (last) one when `atual` is not
// under `raiz`. Windows inside `excluida` are skipped. Null when none.
HWND ProximaParada(HWND raiz, HWND atual, bool anterior, HWND excluida = nullptr);
