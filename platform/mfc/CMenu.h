// CMenu over a menu of the resources (Recursos.h). A popup menu is shown
// to nobody: TrackPopupMenu takes the command the scripted user chose
// (RoteiroUsuario::EscolheMenu; none without a script) and sends it to the
// window as WM_COMMAND, or answers it with TPM_RETURNCMD.
//
//   CMenu menu;
//   menu.LoadMenu(1544);
//   menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, ponto.x, ponto.y, this);
#pragma once

#include <memory>
#include <vector>

#include "mfc/CWnd.h"
#include "mfc/Recursos.h"

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;

class CMenu {
public:
  BOOL LoadMenu(UINT id);
  BOOL DestroyMenu();
  CMenu* GetSubMenu(int posicao);
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int posicao) const;
  int GetMenuString(UINT item, CString& texto, UINT flags) const;
  // The chosen command (TPM_RETURNCMD) or whether one was chosen.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* janela, LPCRECT = nullptr);

private:
  const std::vector<ItemMenu>* m_itens = nullptr;
  std::vector<std::unique_ptr<CMenu>> m_submenus;
};
