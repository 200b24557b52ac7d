// CBaixaCreditoDlg: "Baixa de Créditos por Devolução" (template 1567). The
// host entering the settlement of a title gives it the customer, the
// customer's credit balance, the settlement's net value and what is left
// to receive, the settlement and the customer's open credits (read for a
// settlement, each with what is left of it); the user marks on credits the
// amounts to use and, after OK, the host reads them back. The dialog reads
// and writes nothing through a server.
//
// An amount above what is left of the credit, or above what is still to
// receive, is refused with message 2199 and changes nothing.
//
//   CBaixaCreditoDlg dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao);
//   dlg.SetCFRT(cliente);
//   dlg.SetSaldoFornecedor(saldo);
//   dlg.SetDados(liquido, liquido);
//   dlg.SetBaixa(baixa);
//   dlg.SetCreditos(quantidade, creditos);
//   if (dlg.DoModal() == IDOK) {
//     LONG marcados = 0;
//     tagREG_ADIANTAMENTOSPS* usos = nullptr;
//     dlg.GetCreditos(marcados, usos);   // the caller frees with delete[]
//   }
#pragma once

#include <memory>
#include <vector>

#include "servers/interfaces/QVCFRT.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "data/CCreditoDataHolder.h"

class CBaixaCreditoGrid;
class CCmdUI;

class CBaixaCreditoDlg : public CDialog {
public:
  enum {
    IDD = 1567,
    IDC_CLIENTE = 2550,
    IDC_SALDO_CREDITO = 2551,
    IDC_VALOR_LIQUIDO = 2552,
    IDC_TOTAL_MARCADO = 2553,
    IDC_TOTAL_RECEBER = 2554,
    IDC_VALOR_CREDITO = 2555,
    IDC_MARCAR = 2556,
    IDC_GRID = 2557,
  };
  // The module's message of an amount beyond what may be marked.
  static constexpr WORD MENSAGEM_VALOR_EXCEDE = 2199;
  static constexpr char TEXTO_VALOR_EXCEDE[] = "O valor informado é maior que o saldo disponível.";
  static constexpr char TEXTO_MARCAR[] = "Marcar";
  static constexpr char TEXTO_DESMARCAR[] = "Desmarcar";

  explicit CBaixaCreditoDlg(CWnd* pai = nullptr);
  ~CBaixaCreditoDlg() override;

  void Inicializa(const char* empresa, WORD usuario, LONG sessao);
  // The header: code, company name and CPF/CNPJ of the customer.
  void SetCFRT(QVCFRT cliente);
  void SetSaldoFornecedor(CY saldo) { m_saldoCredito = saldo; }
  void SetDados(CY valorLiquido, CY aReceber);
  // Kept for the host; its strings stay the host's.
  void SetBaixa(tagREG_BAIXAPS baixa) { m_baixa = baixa; }
  // The credits; marks already made on the first rows are kept, new rows
  // start unmarked.
  void SetCreditos(unsigned quantidade, const REG_CREDITO_PS* creditos);

  CY GetTotalMarcado() const;
  // The marked credits in the holder's order: amount used at 0, credit id
  // at 20, month/year of the credit's code at 24. The array (also for no
  // credit) is allocated with new[]; the caller frees it with delete[].
  // Always 0.
  LONG GetCreditos(LONG& quantidade, tagREG_ADIANTAMENTOSPS*& creditos) const;
  // The amount marked on row `indice` of the credits; zero when none.
  CY GetMarcado(std::size_t indice) const;

  // From the grid: the record index of the row selected (-1 for none).
  void OnLinhaSelecionada(LONG registro);

  BOOL OnInitDialog() override;
  // The grid while the window lives.
  CBaixaCreditoGrid* GetGrid() const { return m_grid.get(); }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  LRESULT OnKickIdle(WPARAM, LPARAM);
  void OnUpdateControls(CCmdUI* cmdUI);
  void OnMarcar();
  DECLARE_MESSAGE_MAP()

private:
  // The credit of the grid's selected row; -1 when none.
  LONG RegistroSelecionado() const;
  bool BotaoDesmarca() const;
  void MostraTotais();

  tagREG_BAIXAPS m_baixa{};
  std::vector<CY> m_marcados;
  std::unique_ptr<CBaixaCreditoGrid> m_grid;
  CCreditoDataHolder m_creditos;
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  CQVEditValor m_valorLiquido;
  CQVEditValor m_valorCredito;
  CQVEditValor m_totalReceber;
  CQVEditValor m_totalMarcado;
  CQVEditValor m_saldoCreditoEdit;
  CY m_saldoCredito{};
  CY m_valorLiquidoBaixa{};
  CString m_cabecalho;
  CY m_aReceber{};
};
