// The private message by which an owner refreshes one of the module's
// grids (sent, never posted; answered 0): the refresh bits in WPARAM, a
// count or a 1-based row in LPARAM. The bits are handled in the order clear,
// whole grid, repaint row n, add n rows, row n removed (grids that hold
// records); 0x10 makes the touched row current. A row or count out of range
// does nothing.
//
//   grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
//   grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, quantidade);
//   grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA | ATUALIZA_POSICIONA, linha);
#pragma once

#include "mfc/Mensagens.h"

constexpr UINT WM_ATUALIZA_GRID = WM_APP + 0x68;

constexpr WPARAM ATUALIZA_LIMPA = 0x01;
constexpr WPARAM ATUALIZA_INCLUI_LINHAS = 0x04;
constexpr WPARAM ATUALIZA_LINHA_REMOVIDA = 0x08;
constexpr WPARAM ATUALIZA_POSICIONA = 0x10;
constexpr WPARAM ATUALIZA_TUDO = 0x20;
constexpr WPARAM ATUALIZA_LINHA = 0x40;
