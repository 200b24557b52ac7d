// CToolTipCtrl: the tips of a window's tools (its controls, or ids of its
// own). The tip window ("tooltips_class32") is a child of the owner that
// stays hidden until a relayed mouse move over an active tool shows it
// below the tool; a click or key relayed hides it. Tests read a tool's
// tip (GetText) and the tip shown now (TextoMostrado); the picture of the
// owner shows a visible tip.
//
//   m_dicas.Create(this);
//   m_dicas.AddTool(GetDlgItem(2146), "Contabilizar na Baixa");
//   m_dicas.Activate(TRUE);
//   BOOL CDlgExemplo::PreTranslateMessage(MSG* msg) { m_dicas.RelayEvent(msg); return CDialog::PreTranslateMessage(msg); }
#pragma once

#include <vector>

#include "mfc/CString.h"
#include "mfc/CWnd.h"

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

class CToolTipCtrl : public CWnd {
public:
  BOOL Create(CWnd* dono, DWORD estilo = 0);

  // A tool: the window `ferramenta` (with `id` 0) or an area of it with its
  // own id. FALSE before Create, for a window that is none, or when the
  // tool is there already.
  BOOL AddTool(CWnd* ferramenta, LPCSTR texto, LPCRECT area = nullptr, UINT_PTR id = 0);
  // The text from the string table.
  BOOL AddTool(CWnd* ferramenta, UINT idTexto, LPCRECT area = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* ferramenta, UINT_PTR id = 0);
  int GetToolCount() const;
  void UpdateTipText(LPCSTR texto, CWnd* ferramenta, UINT_PTR id = 0);
  // The tool's text; empty when there is no such tool.
  void GetText(CString& texto, CWnd* ferramenta, UINT_PTR id = 0) const;

  // An inactive control shows no tip.
  void Activate(BOOL ativar);
  // A mouse move over a tool shows its tip; a button or key hides it.
  void RelayEvent(MSG* msg);
  void Pop();
  // The tip shown now ("" when none).
  CString TextoMostrado() const;

  int SetMaxTipWidth(int largura);
  void SetDelayTime(DWORD, int) {}

private:
  struct Ferramenta {
    HWND janela;
    UINT_PTR id;
    CString texto;
    CRect area;  // in the tool window's client area; empty: all of it
  };
  Ferramenta* Procura(HWND janela, UINT_PTR id);
  const Ferramenta* Procura(HWND janela, UINT_PTR id) const;
  void Mostra(const Ferramenta& ferramenta);

  std::vector<Ferramenta> m_ferramentas;
  int m_mostrada = -1;  // the tool whose tip is shown
  bool m_ativo = true;
  int m_larguraMaxima = -1;
};
