/*
 * Keeps an editable copy of a resource menu and simulates showing it as a popup. LoadMenu fills
 * the items through Copia. GetSubMenu builds a child CMenu from an item's stored entries on first
 * request and hands back that same child afterwards, so changes made through ModifyMenu persist.
 * TrackPopupMenu records the shown texts in a per-thread record before asking the script for a
 * command.
 */
#include "mfc/CMenu.h"

#include <algorithm>

#include "mfc/RoteiroUsuario.h"

namespace {

thread_local MenuMostrado t_ultimo;

}  // namespace

const MenuMostrado& UltimoMenuMostrado() { return t_ultimo; }

// Dropping the children here invalidates pointers obtained earlier from GetSubMenu.
void CMenu::Copia(const std::vector<ItemMenu>& itens)
{
  m_itens.clear();
  for (const ItemMenu& item : itens) m_itens.push_back(Item{item.id, CString(item.texto), item.submenu});
  m_submenus.clear();
  m_carregado = true;
}

// An unknown id returns before Copia, so the menu loaded earlier stays intact.
BOOL CMenu::LoadMenu(UINT id)
{
  const ModeloMenu* modelo = ProcuraMenu(id);
  if (modelo == nullptr) return FALSE;
  Copia(modelo->itens);
  return TRUE;
}

BOOL CMenu::DestroyMenu()
{
  const BOOL havia = m_carregado;
  m_carregado = false;
  m_itens.clear();
  m_submenus.clear();
  return havia;
}

CMenu* CMenu::GetSubMenu(int posicao)
{
  if (posicao < 0 || posicao >= static_cast<int>(m_itens.size())) return nullptr;
  const Item& item = m_itens[static_cast<std::size_t>(posicao)];
  if (item.submenu.empty()) return nullptr;
  // The slots run parallel to m_itens and stay null until asked for; unique_ptr keeps a child's
  // address stable.
  m_submenus.resize(m_itens.size());
  std::unique_ptr<CMenu>& sub = m_submenus[static_cast<std::size_t>(posicao)];
  if (!sub) {
    sub = std::make_unique<CMenu>();
    sub->Copia(item.submenu);
  }
  return sub.get();
}

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(m_itens.size()); }

UINT CMenu::GetMenuItemID(int posicao) const
{
  if (posicao < 0 || posicao >= static_cast<int>(m_itens.size())) return 0;
  const Item& item = m_itens[static_cast<std::size_t>(posicao)];
  return item.submenu.empty() ? item.id : static_cast<UINT>(-1);
}

CMenu::Item* CMenu::ProcuraItem(UINT item, UINT flags)
{
  return const_cast<Item*>(static_cast<const CMenu*>(this)->ProcuraItem(item, flags));
}

const CMenu::Item* CMenu::ProcuraItem(UINT item, UINT flags) const
{
  // A search by command skips items that open a submenu and does not descend into them.
  if ((flags & MF_BYPOSITION) != 0) return item < m_itens.size() ? &m_itens[item] : nullptr;
  const auto it = std::find_if(m_itens.begin(), m_itens.end(), [item](const Item& i) { return i.submenu.empty() && i.id == item; });
  return it != m_itens.end() ? &*it : nullptr;
}

int CMenu::GetMenuString(UINT item, CString& texto, UINT flags) const
{
  const Item* achado = ProcuraItem(item, flags);
  texto = achado != nullptr ? achado->texto : CString();
  return texto.GetLength();
}

BOOL CMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR novoId, LPCSTR texto)
{
  Item* achado = ProcuraItem(item, flags);
  if (achado == nullptr) return FALSE;
  achado->id = static_cast<UINT>(novoId);
  achado->texto = texto != nullptr ? texto : "";
  return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* janela, LPCRECT)
{
  if (!m_carregado) return FALSE;
  t_ultimo.ponto = CPoint(x, y);
  t_ultimo.textos.clear();
  for (const Item& item : m_itens) t_ultimo.textos.push_back(item.texto);
  UINT comando = EscolhaDeMenuDoRoteiro(t_ultimo.textos);
  // The user can only choose a command the menu offers.
  if (comando != 0 && ProcuraItem(comando, MF_BYCOMMAND) == nullptr) comando = 0;
  // Zero stands for no choice here, so the caller receives either a command id or 0, and no
  // WM_COMMAND is sent.
  if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(comando);
  if (comando == 0) return FALSE;
  if (janela != nullptr) janela->SendMessage(WM_COMMAND, comando, 0);
  return TRUE;
}
