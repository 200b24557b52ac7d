// CDlgPrevia: the dialog "Prévia das Baixas Marcadas" (template 1506): the
// postings of CPrevia in a list, one row per bank account, computed once
// per modal run when the dialog is first shown. Only the synthetic view
// exists; asking for the analytic one says so. The dialog can be resized;
// its size, its controls' places and the list's column order and widths are
// kept in the profile section "Previa".
//
//   CDlgPrevia dlg(pai);
//   dlg.Inicializa("EMPRESA", usuario, sessao, 3);
//   dlg.MostraPrevia(quantidade, baixas, 1);   // 1 synthetic, 0 analytic
#pragma once

#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/MapaMensagens.h"
#include "ui/titles/CPrevia.h"

class CDlgPrevia : public CDialog {
public:
  enum { IDD = 1506, IDC_LISTA = 2067, IDC_SINTETICA = 2068, IDC_ANALITICA = 2069 };
  static constexpr char SECAO_PERFIL[] = "Previa";
  static constexpr char OPCAO_INDISPONIVEL[] = "Opção não disponível!";

  explicit CDlgPrevia(CWnd* pai = nullptr);

  void Inicializa(const char* empresa, unsigned short usuario, LONG sessao, unsigned short tipoOperacao);
  // Shows the dialog over the settlements; the modal result.
  INT_PTR MostraPrevia(unsigned short quantidade, const tagREG_BAIXAPS* baixas, int sintetica);

  BOOL OnInitDialog() override;
  void OnSintetica();
  void OnAnalitica();
  void OnShowWindow(BOOL mostrando, UINT status);
  void OnGetMinMaxInfo(MINMAXINFO* limites);
  void OnNcCalcSize(BOOL calculaValidas, NCCALCSIZE_PARAMS* calculo);
  BOOL OnHelpInfo(HELPINFO* ajuda);
  void OnDestroy();

  CListCtrl& GetLista() { return m_lista; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  bool Pagamento() const { return m_tipoOperacao == CPrevia::OPERACAO_PAGAMENTO; }

  CListCtrl m_lista;
  int m_sintetica = 0;
  int m_primeiraVez = 1;
  unsigned short m_tipoOperacao = 0;
  CPrevia m_previa;
};
