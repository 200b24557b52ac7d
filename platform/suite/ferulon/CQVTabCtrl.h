// CQVTabCtrl: the suite's tab control whose tabs own pages. Each page is a
// child window (a child dialog) placed inside the control at the pages'
// position and marked as a control parent, so the dialog's tab walk enters
// it; selecting a tab, by the program or by the user, shows its page and
// hides the others, between the TCN_SELCHANGING (the parent may refuse by
// answering non-zero) and TCN_SELCHANGE notifications to the parent.
//
//   m_pastas.SubclassDlgItem(2220, this);
//   m_pastas.SetPosicaoPastas(4, 22);
//   m_principal.Create(1519, &m_pastas);
//   m_pastas.IncluiPasta(&m_principal, "Principal", 0);
//   m_pastas.SelecionaPasta(0);
#pragma once

#include <vector>

#include "mfc/CTabCtrl.h"
#include "mfc/MapaMensagens.h"

class CQVTabCtrl : public CTabCtrl {
public:
  // The pages' top-left corner inside the control; they keep the same
  // margin on the right and at the bottom.
  void SetPosicaoPastas(int esquerda, int topo);
  // Adds a tab titled `titulo` for the page at `indice` (at the end when
  // beyond it). The page is shown only while its tab is selected.
  void IncluiPasta(CWnd* pagina, LPCSTR titulo, int indice);
  // FALSE when there is no such tab or the parent refused the change.
  BOOL SelecionaPasta(int indice);
  // 1 the next page, 0 the previous one (no wrapping); the focus goes to
  // the first (or last) tab stop of the page selected.
  BOOL SelecionaPastaSequencia(int proxima);
  // The first tab with exactly that title.
  BOOL SelecionaPastaNome(LPCSTR titulo);
  // The selected tab; -1 when none.
  int PegaPastaSelecionada() const { return GetCurSel(); }
  // The page of a tab; null when none.
  CWnd* GetPasta(int indice) const;

protected:
  LRESULT OnEscolhaUsuario(WPARAM indice, LPARAM);
  void OnSize(UINT tipo, int largura, int altura);

  DECLARE_MESSAGE_MAP()

private:
  void PosicionaPasta(CWnd& pagina) const;
  void MostraPastaAtual();

  int m_esquerda = 0;
  int m_topo = 0;
  std::vector<CWnd*> m_pastas;  // not owned; one per tab, in tab order
};
