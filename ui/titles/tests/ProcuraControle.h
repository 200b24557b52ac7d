// The control of an id anywhere inside a dialog, its pages included, as
// the object that handles it: for tests that read what a user sees.
//
//   auto* lista = dynamic_cast<CListCtrl*>(ProcuraControle(janela, 2111));
#pragma once

#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CWnd.h"

inline CWnd* ProcuraControle(const CWnd& janela, UINT id)
{
  std::vector<HWND> pendentes{janela.m_hWnd};
  while (!pendentes.empty()) {
    const HWND atual = pendentes.back();
    pendentes.pop_back();
    for (HWND filho : FilhosDe(atual)) {
      if (IdDe(filho) == id) return CWnd::FromHandle(filho);
      pendentes.push_back(filho);
    }
  }
  return nullptr;
}
