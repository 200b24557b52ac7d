// CQVDlgAnchors: keeps a resizable dialog's (or view's) controls in place
// relative to its right and bottom edges. Each registered control moves
// with an edge or stretches with it: flag 4 follows the bottom edge (with
// flag 1 it stretches instead of moving), flag 8 the right edge (with
// flag 2 it stretches).
//
//   m_ancoras.SetJanela(this);                       // in OnInitDialog
//   m_ancoras.AdicionaControle(IDOK, 4 | 8);
//   m_ancoras.AdicionaControle(2511, 4 | 1 | 8 | 2);
//   m_ancoras.ReposicionaControles();                // in OnSize
#pragma once

#include <list>

#include "mfc/CWnd.h"

class CQVDlgAnchors {
public:
  struct LAYOUT_CONTROLES {
    int id = 0;  // 0: registered by window
    DWORD flags = 0;
    CRect retangulo;  // last position in the window's client coordinates
    HWND janela = nullptr;
  };

  CQVDlgAnchors() = default;
  explicit CQVDlgAnchors(CWnd* janela) { SetJanela(janela); }
  virtual ~CQVDlgAnchors() { RemoveTodos(); }
  CQVDlgAnchors(const CQVDlgAnchors&) = delete;
  CQVDlgAnchors& operator=(const CQVDlgAnchors&) = delete;

  virtual void SetJanela(CWnd* janela);
  virtual CWnd* GetJanela() const { return m_janela; }

  void AdicionaControle(int id, DWORD flags);
  void AdicionaJanela(CWnd* controle, DWORD flags);
  void RemoveTodos() { m_controles.clear(); }
  void ReposicionaControles();

  const std::list<LAYOUT_CONTROLES>& Controles() const { return m_controles; }

private:
  void Registra(int id, HWND janela, DWORD flags);
  CRect AreaAtual() const;

  std::list<LAYOUT_CONTROLES> m_controles;
  CWnd* m_janela = nullptr;
  CRect m_ultimoCliente;
  bool m_vistaRolavel = false;
};
