// The tab control of the host's main window and its pages: one page window
// per tab, the selected one shown and the others hidden. This is the one
// place that knows which tab control the host uses: the class library's
// CTabCtrl today; the suite's CQVTabCtrl (its IncluiPasta/SelecionaPasta
// keep the pages themselves) is to take its place here.
//
//   AbasHospedeiro abas;
//   abas.Cria(principal, CRect(7, 7, 600, 400), ID_ABAS_HOSPEDEIRO);
//   painel.Create(1502, &abas.Controle());
//   abas.Inclui(painel, "Classificação");
//   abas.Seleciona(0);
#pragma once

#include <vector>

#include "mfc/CTabCtrl.h"

class AbasHospedeiro {
public:
  using ControleAbas = CTabCtrl;

  BOOL Cria(CWnd& pai, const CRect& retangulo, UINT id);

  // The control the pages are made in (their parent window).
  ControleAbas& Controle() { return m_controle; }
  // Where a page stands, in the control's client coordinates.
  CRect AreaDasPaginas() const;

  // Adds the page as the last tab (the first becomes the selected one);
  // the page is moved into the pages' area. Answers its index.
  int Inclui(CWnd& pagina, LPCSTR titulo);
  // Selects the tab and shows its page, hiding the others (no notification,
  // as SetCurSel). FALSE for an index out of range.
  BOOL Seleciona(int indice);
  // Shows the page of the tab the control has selected (after a user's pick).
  void MostraSelecionada();

  int Selecionada() const { return m_controle.GetCurSel(); }
  int Quantidade() const { return static_cast<int>(m_paginas.size()); }
  CWnd* Pagina(int indice) const;
  // The page's index; -1 when it is not one of them.
  int IndiceDe(const CWnd& pagina) const;

  // Grows the control so a page of the size fits in the pages' area.
  void AcomodaPagina(CSize tamanho);

private:
  ControleAbas m_controle;
  std::vector<CWnd*> m_paginas;  // not owned
};
