/*
 * Moves and resizes child windows by the distance each one keeps to the window's bottom and right
 * edges. SetJanela must come first, as it takes the client area the distances are measured from;
 * registration then stores each control's rectangle. ReposicionaControles applies the change since
 * the last call and stores the new rectangles and area for the next one.
 */
#include "framework/ui/CQVDlgAnchors.h"

#include <algorithm>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CScrollView.h"

void CQVDlgAnchors::SetJanela(CWnd* janela)
{
  m_janela = janela;
  m_vistaRolavel = false;
  if (janela == nullptr) return;
  janela->GetClientRect(&m_ultimoCliente);
  if (const auto* vista = dynamic_cast<const CScrollView*>(janela)) {
    m_vistaRolavel = true;
    const CSize total = vista->GetTotalSize();
    // A scroll view is measured by its whole scrolled content, not by the visible part.
    m_ultimoCliente.right = m_ultimoCliente.left + total.cx;
    m_ultimoCliente.bottom = m_ultimoCliente.top + total.cy;
  }
}

void CQVDlgAnchors::AdicionaControle(int id, DWORD flags)
{
  if (m_janela == nullptr) return;
  HWND controle = nullptr;
  m_janela->GetDlgItem(id, &controle);
  Registra(id, controle, flags);
}

void CQVDlgAnchors::AdicionaJanela(CWnd* controle, DWORD flags)
{
  Registra(0, controle != nullptr ? controle->m_hWnd : nullptr, flags);
}

void CQVDlgAnchors::Registra(int id, HWND janela, DWORD flags)
{
  if (!JanelaExiste(janela) || m_janela == nullptr) return;
  // Registering again changes only the flags. Id 0 can stand for several windows, so those are
  // told apart by handle.
  const auto existente = std::find_if(m_controles.begin(), m_controles.end(), [&](const LAYOUT_CONTROLES& c) {
    return id != 0 ? c.id == id : c.id == 0 && c.janela == janela;
  });
  if (existente != m_controles.end()) {
    existente->flags = flags;
    return;
  }
  LAYOUT_CONTROLES novo;
  novo.id = id;
  novo.janela = janela;
  CWnd::FromHandle(janela)->GetWindowRect(&novo.retangulo);
  // GetWindowRect gives screen coordinates; the stored rectangle must be in client ones to compare
  // with the client area.
  CPoint canto = novo.retangulo.TopLeft();
  m_janela->ScreenToClient(&canto);
  novo.retangulo = CRect(canto, novo.retangulo.Size());
  novo.flags = flags;
  m_controles.push_back(novo);
}

CRect CQVDlgAnchors::AreaAtual() const
{
  CRect cliente;
  m_janela->GetClientRect(&cliente);
  if (m_vistaRolavel) {
    const CSize total = static_cast<const CScrollView*>(m_janela)->GetTotalSize();
    if (total.cx > cliente.Width()) cliente.right = cliente.left + total.cx;
    if (total.cy > cliente.Height()) cliente.bottom = cliente.top + total.cy;
  }
  return cliente;
}

void CQVDlgAnchors::ReposicionaControles()
{
  if (m_janela == nullptr) return;
  const CRect cliente = AreaAtual();
  for (LAYOUT_CONTROLES& c : m_controles) {
    CRect novo = c.retangulo;
    if ((c.flags & 4) != 0) {
      // When the client bottom goes from 200 to 250, a control at 170 to 190 gets bottom 250 -
      // (200 - 190) = 240; its top becomes 220, or stays 170 with flag 1.
      novo.bottom = cliente.bottom - (m_ultimoCliente.bottom - c.retangulo.bottom);
      if ((c.flags & 1) == 0) novo.top = novo.bottom - c.retangulo.Height();
    }
    if ((c.flags & 8) != 0) {
      novo.right = cliente.right - (m_ultimoCliente.right - c.retangulo.right);
      if ((c.flags & 2) == 0) novo.left = novo.right - c.retangulo.Width();
    }
    if (novo == c.retangulo) continue;
    if (c.id != 0) m_janela->GetDlgItem(c.id, &c.janela);
    if (CWnd* controle = CWnd::FromHandle(c.janela)) {
      const bool mesmoTamanho = novo.Size() == c.retangulo.Size();
      controle->SetWindowPos(nullptr, novo.left, novo.top, novo.Width(), novo.Height(),
                             SWP_NOZORDER | SWP_NOREDRAW | SWP_DEFERERASE | (mesmoTamanho ? SWP_NOSIZE : 0));
    }
    c.retangulo = novo;
  }
  // Set only after the loop, because every control is measured against the old area.
  m_ultimoCliente = cliente;
  m_janela->Invalidate(TRUE);
}
