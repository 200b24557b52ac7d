// LeiauteDialogoLista: the layout a resizable dialog with a list and the
// buttons OK and Cancelar beneath it keeps in the application's profile,
// one section per dialog: the window placements (44 bytes each) of the
// dialog ("Dialog"), the list ("ListCtrl"), OK ("ButtonOK") and Cancelar
// ("ButttonCancel", spelled so by the suite), the list's column order
// ("Cabecalho") and widths ("Colunas"), one 32-bit value per column. And
// how such a dialog follows a change of its size: the list grows by it, the
// two buttons move by it.
//
//   const LeiauteDialogoLista leiaute("ConsultaBaixas", IDC_LISTA);
//   leiaute.Le(*this, m_lista, {});          // end of OnInitDialog
//   leiaute.Grava(*this, m_lista);           // on OK
//   void CDlg::OnNcCalcSize(BOOL validas, NCCALCSIZE_PARAMS* calculo)
//   { if (validas) leiaute.AcompanhaTamanho(*this, *calculo); CDialog::OnNcCalcSize(validas, calculo); }
#pragma once

#include <span>

#include "mfc/CListCtrl.h"
#include "mfc/CWnd.h"
#include "mfc/Mensagens.h"

class LeiauteDialogoLista {
public:
  // The smallest size the user may give such a dialog, in pixels.
  static constexpr LONG LARGURA_MINIMA = 376;
  static constexpr LONG ALTURA_MINIMA = 166;

  LeiauteDialogoLista(const char* secao, UINT idLista) : m_secao(secao), m_idLista(idLista) {}

  // The placements, when the dialog's is kept (each control's only when
  // kept); then the column order and the widths, each only when it holds one
  // value per current column. A kept order that does not fit gives way to
  // `ordemPadrao` when one is given.
  void Le(CWnd& dialogo, CListCtrl& lista, std::span<const int> ordemPadrao) const;
  void Grava(const CWnd& dialogo, const CListCtrl& lista) const;

  // Follows the change of the window's size between the old and the new
  // rectangle of WM_NCCALCSIZE.
  void AcompanhaTamanho(const CWnd& dialogo, const NCCALCSIZE_PARAMS& calculo) const;
  static void LimitaTamanho(MINMAXINFO& limites) { limites.ptMinTrackSize = POINT{LARGURA_MINIMA, ALTURA_MINIMA}; }

private:
  const char* m_secao;
  UINT m_idLista;
};
