// A scripted user for tests: the actions a person would take in each modal
// dialog, run one at a time whenever the dialog's modal loop is idle. Every
// action posts the messages a real keyboard or mouse would (clicks move the
// focus first), so the dialog sees the same PreTranslate chain, focus
// changes, notifications and idle updates as with a person.
//
// Scripts wait in order per template id; a DoModal takes the first one
// queued for its template. A modal dialog without a script, or one left
// open when its script ends, is closed with IDCANCEL and reported in
// Falhas(). Popup menus take their command from EscolheMenu.
//
//   RoteiroUsuario usuario;
//   usuario.AoAbrir(1547).Clica(2340).Digita("Acordo").Tecla(VK_TAB).Clica(IDOK);
//   EXPECT_EQ(dlg.DoModal(), IDOK);
//   EXPECT_TRUE(usuario.Falhas().empty());
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mfc/CWnd.h"

class Roteiro {
public:
  explicit Roteiro(UINT idModelo) : m_idModelo(idModelo) {}

  // Characters typed into the focused control.
  Roteiro& Digita(const char* texto);
  // A key pressed and released on the focused control (Shift held when asked).
  Roteiro& Tecla(UINT tecla, bool shift = false);
  // A click on the control with the id (anywhere in the dialog).
  Roteiro& Clica(UINT id);
  // A click and then the pick of an item of a combo, list or tab control.
  Roteiro& Escolhe(UINT id, int item);
  // A double click on the control at a point of its client area (a list's
  // selected item; a grid's cell, see CGXGridWnd::RetanguloCelula).
  Roteiro& DuploClique(UINT id, CPoint ponto = CPoint(0, 0));
  // A right click (button down) at a point of the control's client area.
  Roteiro& CliqueDireito(UINT id, CPoint ponto);
  // The user drags the dialog's frame to the size: WM_GETMINMAXINFO (the
  // dialog's minimum tracking size holds), WM_NCCALCSIZE, then the new size
  // and WM_SIZE.
  Roteiro& Redimensiona(int largura, int altura);
  // Time passes on the platform clock (a virtual clock in tests).
  Roteiro& Espera(DWORD milissegundos);
  // Waits, in real time, for a message another thread sends or posts.
  Roteiro& AguardaOutraThread(DWORD limiteMs = 10000);
  // Runs code on the dialog (reading it, taking its picture).
  Roteiro& Executa(std::function<void(CWnd& dialogo)> acao);

  UINT IdModelo() const { return m_idModelo; }
  bool Vazio() const { return m_acoes.empty(); }
  // Runs the next action; false when none is left.
  bool ExecutaProxima(CWnd& dialogo);

private:
  UINT m_idModelo;
  std::deque<std::function<void(CWnd&)>> m_acoes;
};

class RoteiroUsuario {
public:
  RoteiroUsuario();
  ~RoteiroUsuario();
  RoteiroUsuario(const RoteiroUsuario&) = delete;
  RoteiroUsuario& operator=(const RoteiroUsuario&) = delete;

  // The script of the next modal run of the template.
  Roteiro& AoAbrir(UINT idModelo);
  // The command chosen in the next popup menus (0: none).
  void EscolheMenu(UINT comando) { m_menus.push_back(comando); }
  UINT ProximaEscolhaMenu();

  std::vector<std::string> Falhas() const { return m_falhas; }
  void AnotaFalha(std::string falha) { m_falhas.push_back(std::move(falha)); }
  // The templates of the modal runs, in the order they began.
  const std::vector<UINT>& DialogosAbertos() const { return m_abertos; }

private:
  friend void AssociaRoteiro(CWnd& dialogo, UINT idModelo);
  friend void DesassociaRoteiro(HWND dialogo);
  friend bool ExecutaPassoDoRoteiro(CWnd& modal);

  std::deque<Roteiro> m_pendentes;
  std::map<HWND, Roteiro> m_emCurso;
  std::deque<UINT> m_menus;
  std::vector<std::string> m_falhas;
  std::vector<UINT> m_abertos;
  RoteiroUsuario* m_anterior;
};

// Called by the modal loop: binds the first script queued for the template
// to the dialog, runs its next action when idle, and unbinds it.
void AssociaRoteiro(CWnd& dialogo, UINT idModelo);
void DesassociaRoteiro(HWND dialogo);
// false when the dialog has no action left (it is then reported).
bool ExecutaPassoDoRoteiro(CWnd& modal);
// The command of the next popup menu (0 when no script chooses one).
UINT EscolhaDeMenuDoRoteiro();
