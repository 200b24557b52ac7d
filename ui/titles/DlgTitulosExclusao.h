// CDlgTitulosExclusao: "Relação de títulos que estão bloqueados para
// exclusão", the list of the titles an operation did not process. The
// caller formats one line per title: code, customer/supplier, value and
// module of origin, each ended by a line feed, then the reason. The window
// can be resized; its placement and the order and widths of its columns
// are kept in the profile, section "TitulosExclusao".
//
//   const CString linhas[] = {"0326-000015\nComercial Andrade\n1.500,00\nRecPag\nTítulo com valor baixado\n"};
//   CDlgTitulosExclusao dlg(1, linhas, pai);
//   dlg.DoModal();
#pragma once

#include <vector>

#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/MapaMensagens.h"

struct MINMAXINFO;
struct NCCALCSIZE_PARAMS;

class CDlgTitulosExclusao : public CDialog {
public:
  enum { IDD = 1501, IDC_LISTA = 2002 };
  static constexpr const char* SECAO_PERFIL = "TitulosExclusao";
  static constexpr int LARGURA_MINIMA = 376;
  static constexpr int ALTURA_MINIMA = 166;

  explicit CDlgTitulosExclusao(CWnd* pai = nullptr);
  CDlgTitulosExclusao(WORD quantidade, const CString* linhas, CWnd* pai = nullptr);

  // Saves the placement, the column order and the column widths.
  void GravaRegistry();

  BOOL OnInitDialog() override;
  void OnNcCalcSize(BOOL calculaValidas, NCCALCSIZE_PARAMS* parametros);
  void OnGetMinMaxInfo(MINMAXINFO* limites);
  void OnDestroy();
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  void LeRegistry();
  // Places the list and OK for a window of that size.
  void CalculaPosicaoDlgItens(int largura, int altura);
  void CalculaPosicaoDlgItens();

  CListCtrl m_lista;
  std::vector<CString> m_linhas;
};
