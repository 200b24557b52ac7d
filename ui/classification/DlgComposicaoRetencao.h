// CDlgComposicaoRetencao: "Composição da Retenção na Baixa" (template
// 1545), how the withholdings retained at the settlement of one title are
// made up: PIS/COFINS/CSLL together, PIS, COFINS, CSLL, other withholdings
// and IRRF, with their total, which is recomputed whenever the user leaves
// one of the six fields. "Retenções NF" and "Pagamentos"/"Recebimentos"
// ask the host's main window (messages 0x807B and 0x807C) to show what it
// holds. OK takes the six fields; Cancel keeps the amounts given.
//
//   CDlgComposicaoRetencao dlg;
//   dlg.SetDados(titulo, cfrt);
//   dlg.SetValoresRetencao(valores);          // CY[6], in the order above
//   if (dlg.DoModal() == IDOK) dlg.GetValoresRetencao(valores);
#pragma once

#include <array>

#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosRecPag.h"

struct HELPINFO;

class CDlgComposicaoRetencao : public CDialog {
public:
  enum {
    IDD = 1545,
    IDC_PIS_COFINS_CSLL = 2303,
    IDC_PIS = 2304,
    IDC_COFINS = 2305,
    IDC_CSLL = 2306,
    IDC_OUTRAS = 2307,
    IDC_IRRF = 2308,
    IDC_RETENCOES_NF = 2309,
    IDC_TITULO = 2310,
    IDC_CFRT = 2311,
    IDC_TOTAL = 2312,
    IDC_PAGAMENTOS = 2335,
  };
  static constexpr int QUANTIDADE_VALORES = 6;
  // Messages to the host's main window.
  static constexpr UINT WM_RETENCOES_NF = 0x807B;
  static constexpr UINT WM_PAGAMENTOS = 0x807C;

  explicit CDlgComposicaoRetencao(CWnd* pai = nullptr) : CDialog(IDD, pai) {}

  void SetDados(tagREG_RECPAGPS titulo, QVCFRT cfrt);
  void SetValoresRetencao(CY pisCofinsCsll, CY pis, CY cofins, CY csll, CY outras, CY irrf);
  void SetValoresRetencao(const CY* valores);
  // Copies the six amounts into `valores`.
  void GetValoresRetencao(CY* valores) const;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnKillfocusValor(UINT id);
  void OnRetencoesNF();
  void OnPagamentos();
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  void MostraTotal();

  std::array<CQVEditValor, QUANTIDADE_VALORES> m_campos;
  std::array<CY, QUANTIDADE_VALORES> m_valores{};
  tagREG_RECPAGPS m_titulo{};
  QVCFRT m_cfrt{};
};
