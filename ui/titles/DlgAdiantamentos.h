// CDlgAdiantamentos: "Baixa de Adiantamentos" (template 1525), the choice of
// which advances of a customer or supplier pay how much of one settlement.
// The advance lookup edit fills it with the advances it read (treasury
// entry, advance record and history text at the same index), shows it
// modally and, after OK, takes back the marked advances and their total. It
// reads and writes no server: the user selects an advance, the dialog
// proposes the smaller of what is still to pay and what is open of it, and
// "Marcar" marks the amount typed (never more than is open: message 2199),
// "Desmarcar" takes a mark back. With SetSomenteConsulta the dialog only
// shows the advances a recorded settlement used.
//
//   CDlgAdiantamentos dlg;
//   dlg.Inicializa(empresa, usuario, sessao);
//   dlg.SetSomenteConsulta(0);
//   dlg.SetAdiantamentos(quantidade, lancamentos);
//   for (...) dlg.AdicionaHistorico(texto);
//   dlg.SetSaldoAdiantamentos(saldo);
//   dlg.SetDados(liquido, demais, aPagar);
//   dlg.SetDadosAdiantamentos(quantidade, adiantamentos);
//   dlg.SetCFRT(fornecedor);
//   dlg.SetBaixa(baixa);
//   if (dlg.DoModal() == IDOK) { auto escolhidos = dlg.GetAdiantamentos(); CY total = dlg.GetTotalMarcado(); }
#pragma once

#include <memory>
#include <vector>

#include "servers/interfaces/QVCFRT.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"

class CCmdUI;
class CGridAdiantamentos;

class CDlgAdiantamentos : public CDialog {
public:
  enum {
    IDD = 1525,
    IDC_CFRT = 2155,
    IDC_SALDO_ADIANTAMENTOS = 2156,
    IDC_GRID = 2529,
    IDC_VALOR_LIQUIDO = 2159,
    IDC_TOTAL_MARCADO = 2160,
    IDC_DEMAIS = 2161,
    IDC_TOTAL_A_PAGAR = 2162,
    IDC_VALOR_ADIANTAMENTO = 2163,
    IDC_MARCAR = 2164,
  };
  // The amount to mark is above what is open of the advance.
  static constexpr int MENSAGEM_ACIMA_DO_SALDO = 2199;
  static constexpr char TEXTO_MARCAR[] = "Marcar";
  static constexpr char TEXTO_DESMARCAR[] = "Desmarcar";

  explicit CDlgAdiantamentos(CWnd* pai = nullptr);
  ~CDlgAdiantamentos() override;

  LONG Inicializa(CString empresa, WORD usuario, LONG sessao);
  void SetSomenteConsulta(int somenteConsulta) { m_somenteConsulta = somenteConsulta; }
  // Replaces the entries and empties the history texts.
  void SetAdiantamentos(LONG quantidade, const tagREG_TESOURARIAPS* lancamentos);
  void AdicionaHistorico(CString historico) { m_historicos.push_back(historico); }
  void SetSaldoAdiantamentos(CY saldo) { m_saldoAdiantamentos = saldo; }
  void SetDados(CY valorLiquido, CY demais, CY aPagar);
  // The advance records of the entries, nothing marked.
  void SetDadosAdiantamentos(LONG quantidade, const tagREG_ADIANTAMENTOSPS* adiantamentos);
  // The same, each pre-marked with the amount of the earlier choice of the
  // same advance (number and month/year).
  void SetDadosAdiantamentos(WORD quantidade, const tagREG_ADIANTAMENTOSPS* adiantamentos, WORD quantidadeAnterior,
                             const tagREG_ADIANTAMENTOSPS* anteriores);
  // The caption: code text, name and CPF/CNPJ.
  void SetCFRT(const QVCFRT& cfrt);
  void SetBaixa(const tagREG_BAIXAPS& baixa) { m_baixa = baixa; }

  // The marked advances in index order: the amount marked, the advance's
  // number and month/year, nothing else.
  std::vector<tagREG_ADIANTAMENTOSPS> GetAdiantamentos() const;
  CY GetTotalMarcado() const;

  // What the grid reads, by the advance's index.
  LONG GetQuantidadeAdiantamentos() const { return static_cast<LONG>(m_lancamentos.size()); }
  tagREG_TESOURARIAPS GetLancamento(LONG indice) const;
  tagREG_ADIANTAMENTOSPS GetAdiantamento(LONG indice) const;
  CY GetMarcado(LONG indice) const;
  CString GetHistorico(LONG indice) const;
  const tagREG_BAIXAPS& GetBaixa() const { return m_baixa; }
  const CString& GetEmpresa() const { return m_empresa; }
  WORD GetUsuario() const { return m_usuario; }
  LONG GetSessao() const { return m_sessao; }
  CGridAdiantamentos* GetGrid() const { return m_grid.get(); }

  // The grid's new row: proposes an amount and names the button.
  void OnLinhaSelecionada(const tagREG_ADIANTAMENTOSPS& adiantamento, CY marcado);

  BOOL OnInitDialog() override;
  void OnMarcar();
  void OnUpdateMarcar(CCmdUI* estado);
  LRESULT OnKickIdle(WPARAM, LPARAM);
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  // The record index of the grid's selected row; -1 when none.
  LONG IndiceSelecionado() const;
  bool BotaoDesmarca() const;
  void MostraTotais();

  tagREG_BAIXAPS m_baixa{};
  std::vector<CString> m_historicos;
  std::vector<CY> m_marcados;
  std::vector<tagREG_ADIANTAMENTOSPS> m_adiantamentos;
  std::vector<tagREG_TESOURARIAPS> m_lancamentos;
  std::unique_ptr<CGridAdiantamentos> m_grid;
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  CQVEditValor m_demais;
  CQVEditValor m_saldo;
  CQVEditValor m_totalMarcado;
  CQVEditValor m_totalAPagar;
  CQVEditValor m_valorAdiantamento;
  CQVEditValor m_valorLiquido;
  int m_somenteConsulta = 0;
  CY m_saldoAdiantamentos{};
  CY m_valorDemais{};
  CY m_valorLiquidoBaixa{};
  CString m_cfrt;
  CY m_aPagar{};
};
