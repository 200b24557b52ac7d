// CCreditoDlg: "Consulta de Créditos por Devolução" (template 1566). The
// user names a customer and a period; each time the customer field is left
// the dialog reads from the receivables/payables server the customer's
// credits in the period, each followed by the settlements that used it,
// shows them with a running balance and the totals "Crédito Total",
// "Crédito Utilizado" and "Saldo", and prints the list through the grid.
// ZRConsultaCreditoDlg opens it in one call.
//
// A failed read is reported (source "CreditoDlg") and the list goes on
// with what was read. Without a server nothing is loaded and the user is
// told so.
//
//   CCreditoDlg dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao, razaoSocial);
//   dlg.DoModal();
#pragma once

#include <memory>
#include <vector>

#include "ferulon/CPedeContaEx.h"
#include "ferulon/CQVEditData.h"
#include "framework/CInterfacePtr.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "data/CCreditoDataHolder.h"

class CCreditoGrid;

class CCreditoDlg : public CDialog {
public:
  enum {
    IDD = 1566,
    IDC_DATA_INICIAL = 2541,
    IDC_DATA_FINAL = 2542,
    IDC_CLIENTE = 2543,
    IDC_IMPRIMIR = 2544,
    IDC_GRID = 2545,
    IDC_CREDITO_TOTAL = 2546,
    IDC_CREDITO_UTILIZADO = 2547,
    IDC_SALDO = 2548,
    IDC_NOME_CLIENTE = 2549,
  };
  static constexpr char FONTE[] = "CreditoDlg";
  static constexpr char TEXTO_PERIODO_INVERTIDO[] = "Data final deve ser maior que a data inicial.";
  static constexpr char TEXTO_DATA_INICIAL_INVALIDA[] = "Data inicial inválida.";
  static constexpr char TEXTO_DATA_FINAL_INVALIDA[] = "Data final inválida.";
  static constexpr char TEXTO_SEM_SERVIDOR[] =
      "O servidor de contas a receber e a pagar não está disponível: os créditos não foram lidos.";
  static constexpr char TITULO_IMPRESSAO[] = "Consulta de Créditos - Cliente - ";
  // The account flags of a customer, for the customer field.
  static constexpr DWORD CARACTERISTICA_CLIENTE = 4;

  explicit CCreditoDlg(CWnd* pai = nullptr);
  ~CCreditoDlg() override;

  // Keeps the session and the company's name (printed as "razão social"),
  // creates the receivables/payables server and opens the session on it:
  // the creation's failure, else the server's answer.
  HRESULT Inicializa(const char* empresa, WORD usuario, LONG sessao, const char* razaoSocial);

  BOOL OnInitDialog() override;
  // The grid while the window lives.
  CCreditoGrid* GetGrid() const { return m_grid.get(); }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  void OnKillFocusEdCliente();
  LRESULT OnCarregaCreditos(WPARAM, LPARAM);
  void OnBtnImprimir();
  BOOL OnHelpInfo(HELPINFO* ajuda);
  DECLARE_MESSAGE_MAP()

private:
  // The customer field checks its text after telling the dialog it lost the
  // focus: the list is read once that is done.
  static constexpr UINT WM_CARREGA_CREDITOS = WM_APP + 0x201;

  // False, with the user told and the focus on the field, when a date
  // holds a text that is no date.
  bool DatasValidas();
  void Carrega();
  // The credits of the customer in the period, each followed by its uses
  // (CCreditoDlgLeitura.cpp).
  std::vector<REG_CREDITO_PS> LeCreditos(LONG cliente, WORD dataInicial, WORD dataFinal);
  void AcrescentaUsos(const REG_CREDITO_PS& credito, std::vector<REG_CREDITO_PS>& linhas);
  void MostraTotais();

  CPedeContaEx m_cliente;
  CQVEditData m_dataFinal;
  CQVEditData m_dataInicial;
  std::unique_ptr<CCreditoGrid> m_grid;
  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> m_recPag;
  CCreditoDataHolder m_creditos;
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  CString m_razaoSocial;
};

// Opens the credit query for the session, modally, and gives its result.
extern "C" int ZRConsultaCreditoDlg(const char* empresa, WORD usuario, LONG sessao, const char* razaoSocial);
