// The tab control of the host's main window and its pages: the suite's
// CQVTabCtrl, which keeps a page per tab (IncluiPasta) and shows the
// selected one only (SelecionaPasta). The control grows to hold the
// largest page; every page fills the pages' area.
//
//   AbasHospedeiro abas;
//   abas.Cria(principal, CRect(7, 7, 600, 400), ID_ABAS_HOSPEDEIRO);
//   painel.Create(1502, &abas.Controle());
//   abas.Inclui(painel, "Classificação");
//   abas.Seleciona(0);
#pragma once

#include "ferulon/CQVTabCtrl.h"

class AbasHospedeiro {
public:
  using ControleAbas = CQVTabCtrl;

  BOOL Cria(CWnd& pai, const CRect& retangulo, UINT id);

  // The control the pages are made in (their parent window).
  ControleAbas& Controle() { return m_controle; }
  // Where a page stands, in the control's client coordinates.
  CRect AreaDasPaginas() const;

  // Adds the page as the last tab (the first becomes the selected one);
  // the control grows to hold it. Answers its index.
  int Inclui(CWnd& pagina, LPCSTR titulo);
  // Selects the tab and shows its page, hiding the others, as the control
  // does (the parent hears of the change). FALSE for an index out of range
  // or a change the parent refuses.
  BOOL Seleciona(int indice) { return m_controle.SelecionaPasta(indice); }

  int Selecionada() const { return m_controle.PegaPastaSelecionada(); }
  int Quantidade() const { return m_controle.GetItemCount(); }
  CWnd* Pagina(int indice) const { return m_controle.GetPasta(indice); }
  // The page's index; -1 when it is not one of them.
  int IndiceDe(const CWnd& pagina) const;

private:
  // Grows the control so a page of the size fits in the pages' area.
  void AcomodaPagina(CSize tamanho);

  ControleAbas m_controle;
};
