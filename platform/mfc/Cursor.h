// The mouse cursor of the headless desktop: it stands where the user last
// pressed a mouse button on a control that tracks it (a list's or a tree's
// right click), in screen coordinates.
//
//   CPoint ponto;
//   GetCursorPos(&ponto);
//   menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, ponto.x, ponto.y, this);
#pragma once

#include "mfc/Geometria.h"

BOOL GetCursorPos(LPPOINT ponto);
BOOL SetCursorPos(int x, int y);
