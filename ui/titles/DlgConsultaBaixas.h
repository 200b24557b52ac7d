// CDlgConsultaBaixas: the dialog "Consulta de baixas do título" (template
// 1500): the settlements already made on one title, read from the host's
// receivables/payables server when the dialog is first shown, one row each
// with date, settlement code, amount settled, net value and what remained
// of the title after it. The user picks one (OK or a double click) and the
// host gets that settlement back. The dialog can be resized; its layout is
// kept in the profile section "ConsultaBaixas" on OK and double click.
//
//   CDlgConsultaBaixas dlg(pai);
//   tagREG_BAIXAPS baixa{};
//   if (dlg.ConsultaBaixas(5, titulo, baixa, recPag, "EMPRESA") == IDOK) ...
//   // the text of the settlement handed back is the caller's to free
#pragma once

#include <vector>

#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/RegistrosRecPag.h"

class CDlgConsultaBaixas : public CDialog {
public:
  enum { IDD = 1500, IDC_LISTA = 2001 };
  static constexpr char SECAO_PERFIL[] = "ConsultaBaixas";
  static constexpr char FONTE[] = "DlgConsultaBaixas";
  static constexpr DWORD SEVERIDADE = 200;
  static constexpr DWORD ERRO_QUANTIDADE_BAIXAS = 234559;
  static constexpr DWORD ERRO_REGISTROS_BAIXA = 234567;
  static constexpr unsigned short TITULO_PAGAR = 3;
  static constexpr unsigned short TITULO_RECEBER = 5;

  explicit CDlgConsultaBaixas(CWnd* pai = nullptr);
  ~CDlgConsultaBaixas() override;

  // Runs the dialog over the title's settlements; on OK with a settlement
  // chosen, `baixa` becomes it (otherwise it is untouched). The server stays
  // the caller's. The modal result.
  INT_PTR ConsultaBaixas(unsigned short tipoTitulo, tagREG_RECPAGPS titulo, tagREG_BAIXAPS& baixa,
                         IQVZR_RecPag* recPag, const char* empresa);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnShowWindow(BOOL mostrando, UINT status);
  void OnGetMinMaxInfo(MINMAXINFO* limites);
  void OnNcCalcSize(BOOL calculaValidas, NCCALCSIZE_PARAMS* calculo);
  BOOL OnHelpInfo(HELPINFO* ajuda);
  void OnItemchangedLstBaixas(NMHDR* notificacao, LRESULT* resultado);
  void OnDblclkLstBaixas(NMHDR* notificacao, LRESULT* resultado);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  // Reads the settlements and fills the list; false when a read failed.
  bool LeBaixas();
  void MostraBaixas();
  void LiberaBaixas();
  char TipoValorLiquido() const { return m_tipoTitulo == TITULO_PAGAR ? 'P' : 'R'; }

  CListCtrl m_lista;
  int m_selecionada = -1;
  char m_empresa[24] = {};
  int m_primeiraVez = 1;
  unsigned short m_tipoTitulo = 0;
  std::vector<tagREG_BAIXAPS> m_baixas;
  tagREG_RECPAGPS m_titulo{};
  IQVZR_RecPag* m_recPag = nullptr;
};
