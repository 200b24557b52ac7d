// CDlgRetencaoIR: "Retenção de IR" (template 1557), the income tax withheld
// from a payment to a natural person in the month, from the progressive
// table, after the deductions for INSS, dependants, alimony and others.
// Each computed amount shows its formula in a tooltip (CalculoIRRF.h);
// leaving the alimony or the other deductions computes again. Opened with
// a stored computation (any of the seven amounts set) it only shows it: OK
// disabled, alimony and other deductions read-only.
//
//   CDlgRetencaoIR dlg;
//   dlg.SetCFRT(fornecedor);
//   dlg.SetValoresIR(valores);
//   dlg.SetTabelaProgressiva(quantidade, faixas);    // kept, not copied
//   dlg.SetDados(titulo, sessao, bruto, pagoNoMes, retidoNoMes, inss, regraIR, regraINSS);
//   if (dlg.Executa(&fornecedor, &base, &aliquota, &valor) == IDOK) dlg.GetValoresIR(valores);
#pragma once

#include <span>

#include "servers/interfaces/QVCFRT.h"
#include "ferulon/CQVEditData.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/CToolTipCtrl.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "ui/classification/CalculoIRRF.h"
#include "ui/classification/RegistrosEncargos.h"

struct HELPINFO;


class CDlgRetencaoIR : public CDialog {
public:
  enum {
    IDD = 1557,
    IDC_TABELA = 2428,
    IDC_FORNECEDOR = 2429,
    IDC_TITULO = 2430,
    IDC_MES = 2431,
    IDC_TOTAL_PAGO = 2433,
    IDC_SERVICO_ATUAL = 2434,
    IDC_TOTAL_CEDENTE = 2435,
    IDC_INSS = 2437,
    IDC_DEPENDENTES = 2438,
    IDC_PENSAO = 2439,
    IDC_OUTRAS_DEDUCOES = 2440,
    IDC_TOTAL_DEDUCOES = 2441,
    IDC_BASE = 2442,
    IDC_IRRF_RETIDO = 2443,
    IDC_VALOR = 2444,
    IDC_NUMERO_DEPENDENTES = 2445,
    IDC_TOTAL_IRRF = 2447,
  };

  explicit CDlgRetencaoIR(CWnd* pai = nullptr);

  void SetCFRT(const QVCFRT& fornecedor) { m_fornecedor = fornecedor; }
  void SetValoresIR(std::span<const CY, QUANTIDADE_VALORES_IR> valores);
  void GetValoresIR(std::span<CY, QUANTIDADE_VALORES_IR> valores) const;
  // The caller's brackets, which must outlive the dialog.
  void SetTabelaProgressiva(WORD quantidade, const REG_FAIXA_IRRF* faixas) { m_tabela = TabelaIRRF(faixas, quantidade); }
  void SetDados(const tagREG_RECPAGPS& titulo, const REG_INICIALIZA_PS& sessao, CY valorBruto, CY totalPagoMes,
                CY irrfRetidoMes, CY inssDeduzir, const REG_REGRA_RETENCAO& regraIR, const REG_REGRA_RETENCAO& regraINSS);
  // Runs the dialog; the outputs are zeroed, and on OK hold the supplier,
  // the base, the rate of the bracket of the base and the value to withhold.
  INT_PTR Executa(QVCFRT* fornecedor, CY* base, CY* aliquota, CY* valor);

  CString GetDica(UINT id);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnKillfocusDeducao();
  void OnTabela();
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  bool CalculoConfirmado() const;
  void Calcula();
  void MostraCampos();
  DadosIRRF Dados() const;

  CToolTipCtrl m_dicas;
  CQVEditData m_mes;
  CQVEditValor m_totalPago, m_servicoAtual, m_totalCedente, m_inss, m_dependentes, m_pensao, m_outrasDeducoes,
      m_totalDeducoes, m_base, m_totalIRRF, m_irrfRetido, m_valor;
  QVCFRT m_fornecedor{};
  CY m_valoresIR[QUANTIDADE_VALORES_IR]{};
  TabelaIRRF m_tabela;
  tagREG_RECPAGPS m_titulo{};
  REG_INICIALIZA_PS m_sessao{};
  CY m_valorBruto{}, m_totalPagoMes{}, m_irrfRetidoMes{}, m_inssDeduzir{};
  REG_REGRA_RETENCAO m_regraIR{};
  REG_REGRA_RETENCAO m_regraINSS{};
  CamposIRRF m_campos;
  CY m_resultadoBase{}, m_resultadoAliquota{}, m_resultadoValor{};
};
