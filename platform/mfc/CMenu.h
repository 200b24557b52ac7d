// CMenu over a menu of the resources (Recursos.h), loaded as a copy that
// ModifyMenu may change. A popup menu is shown to nobody: TrackPopupMenu
// notes what it showed and where (UltimoMenuMostrado), takes the command
// the scripted user chose (RoteiroUsuario::EscolheMenu; none without a
// script, and none when the menu has no such command) and sends it to the
// window as WM_COMMAND, or answers it with TPM_RETURNCMD.
//
//   CMenu menu;
//   menu.LoadMenu(1521);
//   CMenu* popup = menu.GetSubMenu(0);
//   popup->ModifyMenu(0, MF_BYPOSITION | MF_STRING, 34771, "Desmarcar");
//   CPoint ponto;
//   GetCursorPos(&ponto);
//   popup->TrackPopupMenu(TPM_LEFTALIGN, ponto.x, ponto.y, this);
#pragma once

#include <memory>
#include <vector>

#include "mfc/CWnd.h"
#include "mfc/Recursos.h"

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

class CMenu {
public:
  BOOL LoadMenu(UINT id);
  BOOL DestroyMenu();
  CMenu* GetSubMenu(int posicao);
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int posicao) const;
  int GetMenuString(UINT item, CString& texto, UINT flags) const;
  // Changes the item's command and text (by position with MF_BYPOSITION,
  // else by command); FALSE when there is no such item.
  BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR novoId = 0, LPCSTR texto = nullptr);
  // The chosen command (TPM_RETURNCMD) or whether one was chosen.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* janela, LPCRECT = nullptr);

private:
  struct Item {
    UINT id = 0;
    CString texto;
    std::vector<ItemMenu> submenu;
  };
  // The item by position or by command; null when none.
  Item* ProcuraItem(UINT item, UINT flags);
  const Item* ProcuraItem(UINT item, UINT flags) const;

  bool m_carregado = false;
  std::vector<Item> m_itens;
  std::vector<std::unique_ptr<CMenu>> m_submenus;
  void Copia(const std::vector<ItemMenu>& itens);
};

// The last popup menu shown on the calling thread: where, and its items'
// texts in order (a separator as "").
struct MenuMostrado {
  CPoint ponto;
  std::vector<CString> textos;
};
const MenuMostrado& UltimoMenuMostrado();
