// CStatusBar: a bar of panes at the bottom of its parent, 20 pixels high.
// Pane 0 stretches over what the others leave; owner-drawn panes are drawn
// by DrawItem when the parent receives WM_DRAWITEM for them.
//
//   static const UINT indicadores[] = {0, ID_INDICATOR_CAPS};
//   barra.Create(this);
//   barra.SetIndicators(indicadores, 2);
//   barra.SetPaneText(0, "Pronto");
#pragma once

#include <vector>

#include "mfc/CWnd.h"
#include "mfc/Tela.h"

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_STRETCH = 0x08000000;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr DWORD CBRS_BOTTOM = 0x8000;
constexpr UINT ODT_STATIC = 5;

// What DrawItem gets: the pane (itemID), its rectangle and the surface.
struct DRAWITEMSTRUCT {
  UINT CtlType = ODT_STATIC;
  UINT CtlID = 0;
  UINT itemID = 0;
  HWND hwndItem = nullptr;
  Tela* hDC = nullptr;
  CRect rcItem;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

class CStatusBar : public CWnd {
public:
  static constexpr LONG ALTURA = 20;

  BOOL Create(CWnd* pai, DWORD estilo = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // Pane texts come from the string resources of the ids (0: none).
  BOOL SetIndicators(const UINT* ids, int quantos);
  int GetCount() const { return static_cast<int>(m_paineis.size()); }
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int painel) const;
  void SetPaneInfo(int painel, UINT id, UINT estilo, int largura);
  void GetPaneInfo(int painel, UINT& id, UINT& estilo, int& largura) const;
  UINT GetPaneStyle(int painel) const;
  void SetPaneStyle(int painel, UINT estilo);
  BOOL SetPaneText(int painel, LPCSTR texto, BOOL atualiza = TRUE);
  CString GetPaneText(int painel) const;
  void GetItemRect(int painel, LPRECT retangulo) const;
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}

  bool DesenhaConteudo(Tela& tela, const CRect& cliente) override;

private:
  struct Painel {
    UINT id = 0;
    UINT estilo = SBPS_NORMAL;
    int largura = 0;
    CString texto;
  };
  std::vector<Painel> m_paineis;
};
