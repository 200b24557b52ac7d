// CDlgEstorno: "Estorno de Adiantamentos" (template 151), the spreading of
// an amount to reverse over the open advances of a supplier or customer.
// The dialog reads the person's open advances and advance balance through
// the advances holder; the user selects an advance, the dialog proposes
// what is still to mark (never more than the advance can give back), and
// "Marcar" marks the typed amount on it ("Desmarcar" takes a mark back).
// OK needs the marked total to equal the amount to reverse (message 2276);
// marking more than is still to mark is refused (message 2197), more than
// the advance can give back is ignored. The dialog writes nothing: the host
// reads the reversal lines with GetEstorno. A failed read is reported
// (source "DlgEstorno") and the list shows what was read.
//
//   CDlgEstorno dlg;
//   dlg.Inicializa(empresa, usuario, sessao);
//   dlg.SetCFRT(fornecedor);
//   dlg.SetValorEstorno(valor);
//   if (dlg.DoModal() == IDOK) {
//     WORD quantidade = 0;
//     tagREG_ADIANTAMENTO_TESPS* linhas = nullptr;
//     dlg.GetEstorno(quantidade, linhas);   // the caller deletes[] the lines
//   }
#pragma once

#include <vector>

#include "data/CDadosSarvo.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "ui/titles/CAdiantamentoDataHolder.h"

class CDlgEstorno : public CDialog {
public:
  enum {
    IDD = 151,
    IDC_CFRT = 1173,
    IDC_SALDO_ADIANTAMENTOS = 1174,
    IDC_LISTA = 1175,
    IDC_VALOR_ESTORNO = 1176,
    IDC_TOTAL_MARCADO = 1177,
    IDC_VALOR_A_ESTORNAR = 1179,
    IDC_MARCAR = 1180,
  };
  // The amount to mark is above what is still to be marked.
  static constexpr WORD MENSAGEM_ACIMA_DO_RESTANTE = 2197;
  // OK while the marked total differs from the amount to reverse.
  static constexpr WORD MENSAGEM_TOTAL_DIFERENTE = 2276;
  static constexpr char TEXTO_2197[] = "O valor a estornar é maior que o valor que falta marcar.";
  static constexpr char TEXTO_2276[] = "O total marcado deve ser igual ao valor do estorno.";
  static constexpr char TEXTO_MARCAR[] = "Marcar";
  static constexpr char TEXTO_DESMARCAR[] = "Desmarcar";
  static constexpr char FONTE[] = "DlgEstorno";

  explicit CDlgEstorno(CWnd* pai = nullptr);
  ~CDlgEstorno() override;

  // The holder creates its own servers with the session.
  void Inicializa(CString empresa, WORD usuario, LONG sessao);
  void SetCFRT(const QVCFRT& cfrt) { m_cfrt = cfrt; }
  void SetValorEstorno(CY valor) { m_valorEstorno = valor; }
  // Hands over the lines built by OK (a new array the caller deletes[])
  // and forgets them; with none the pointer is left as it was.
  void GetEstorno(WORD& quantidade, tagREG_ADIANTAMENTO_TESPS*& linhas);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnMarcar();
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  void OnItemchangingListaAdto(NMHDR* aviso, LRESULT* resultado);
  DECLARE_MESSAGE_MAP()

private:
  void PreencheLista();
  CString HistoricoDoLancamento(const tagREG_TESOURARIAPS& lancamento);
  CY TotalMarcado() const;
  CY Restante() const;
  bool BotaoDesmarca() const;

  CQVEditValor m_saldo;
  CQVEditValor m_campoEstorno;
  CQVEditValor m_totalMarcado;
  CQVEditValor m_valor;
  CListCtrl m_lista;
  std::vector<tagREG_ADIANTAMENTO_TESPS> m_estornos;
  CY m_valorEstorno{};
  int m_selecionado = -1;
  CDadosSarvo m_dados;
  std::vector<tagREG_TESOURARIAPS> m_lancamentos;
  std::vector<tagREG_ADIANTAMENTOSPS> m_adiantamentos;
  std::vector<CY> m_marcados;  // by the advance's index
  CAdiantamentoDataHolder m_holder;
  QVCFRT m_cfrt{};
  CString m_empresa;
};
