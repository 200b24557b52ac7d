#include "mfc/CMenu.h"

#include "mfc/RoteiroUsuario.h"

BOOL CMenu::LoadMenu(UINT id)
{
  const ModeloMenu* modelo = ProcuraMenu(id);
  if (modelo == nullptr) return FALSE;
  m_itens = &modelo->itens;
  m_submenus.clear();
  return TRUE;
}

BOOL CMenu::DestroyMenu()
{
  const BOOL havia = m_itens != nullptr;
  m_itens = nullptr;
  m_submenus.clear();
  return havia;
}

CMenu* CMenu::GetSubMenu(int posicao)
{
  if (m_itens == nullptr || posicao < 0 || posicao >= static_cast<int>(m_itens->size())) return nullptr;
  const ItemMenu& item = (*m_itens)[static_cast<std::size_t>(posicao)];
  if (item.submenu.empty()) return nullptr;
  m_submenus.resize(m_itens->size());
  std::unique_ptr<CMenu>& sub = m_submenus[static_cast<std::size_t>(posicao)];
  if (!sub) {
    sub = std::make_unique<CMenu>();
    sub->m_itens = &item.submenu;
  }
  return sub.get();
}

UINT CMenu::GetMenuItemCount() const { return m_itens != nullptr ? static_cast<UINT>(m_itens->size()) : 0; }

UINT CMenu::GetMenuItemID(int posicao) const
{
  if (m_itens == nullptr || posicao < 0 || posicao >= static_cast<int>(m_itens->size())) return 0;
  const ItemMenu& item = (*m_itens)[static_cast<std::size_t>(posicao)];
  return item.submenu.empty() ? item.id : static_cast<UINT>(-1);
}

int CMenu::GetMenuString(UINT item, CString& texto, UINT flags) const
{
  texto.Empty();
  if (m_itens == nullptr) return 0;
  for (std::size_t i = 0; i < m_itens->size(); ++i) {
    const bool achou = (flags & MF_BYPOSITION) != 0 ? i == item : (*m_itens)[i].id == item;
    if (achou) {
      texto = (*m_itens)[i].texto;
      return texto.GetLength();
    }
  }
  return 0;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int, int, CWnd* janela, LPCRECT)
{
  if (m_itens == nullptr) return FALSE;
  const UINT comando = EscolhaDeMenuDoRoteiro(*m_itens);
  if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(comando);
  if (comando == 0) return FALSE;
  if (janela != nullptr) janela->SendMessage(WM_COMMAND, comando, 0);
  return TRUE;
}
