// CDlgEncargoBaixaEdit: "Rateio de Devolução" / "Rateio de Abatimento"
// (template 1562), the apportionment of a return or a rebate granted at a
// title's settlement over the title's accounting lines. Each title line
// has, in a parallel list, the charge amount that falls on its account; the
// user sets a row's amount ("Adicionar" with the row selected), adds an
// amount on another account ("Adicionar" with no row), or zeroes a row
// ("Remover"). With the lock only payable lines take an amount, and never
// more than the line's value. OK hands the lines with an amount back;
// Cancel leaves the lists as they were when the dialog opened.
//
//   CDlgEncargoBaixaEdit dlg;
//   dlg.Inicializa(empresa, usuario, sessao, 0);
//   dlg.SetDados(CDlgEncargoBaixaEdit::DEVOLUCAO, classificacaoTitulo, rateioAtual);
//   if (dlg.DoModal() == IDOK) {
//     WORD quantidade = 0;
//     std::unique_ptr<REG_ZR_CONTABIL[]> linhas;
//     dlg.GetDados(quantidade, linhas);
//   }
#pragma once

#include <memory>
#include <vector>

#include "data/CContaFin.h"
#include "ferulon/CPedeContaEx.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "ui/controls/CGridEncargoBaixa.h"

class CCmdUI;
struct HELPINFO;

class CDlgEncargoBaixaEdit : public CDialog, private DonoGridEncargoBaixa {
public:
  enum {
    IDD = 1562,
    IDC_GRADE = 2484,
    IDC_CONTA = 2485,
    IDC_VALOR = 2486,
    IDC_NOME_CONTA = 2487,
    IDC_ADICIONAR = 2488,
    IDC_TOTAL = 2490,
    IDC_REMOVER = 2522,
  };
  // Charge kinds (cAuxiliar of the charge lines).
  static constexpr WORD ABATIMENTO = 4;
  static constexpr WORD DEVOLUCAO = 5;

  explicit CDlgEncargoBaixaEdit(CWnd* pai = nullptr);
  ~CDlgEncargoBaixaEdit() override;

  // `trava` not 0: the account is taken from the selected row only.
  void Inicializa(const char* empresa, WORD usuario, LONG sessao, BYTE trava);
  // The title's lines, and for each the charge amount of the kind on its
  // account in the current apportionment; lines of the apportionment on an
  // account the title does not use become rows of their own.
  void SetDados(WORD tipo, const CContaFin& classificacao, const CContaFin& rateio);
  // A copy of the charge lines with an amount (a removed one has none), in
  // row order; none: 0 and null.
  void GetDados(WORD& quantidade, std::unique_ptr<REG_ZR_CONTABIL[]>& linhas) const;
  const std::vector<REG_ZR_CONTABIL>& GetLinhasDoTitulo() const { return m_titulo; }
  // The grid while the dialog is open.
  CGridEncargoBaixa* GetGrid() const { return m_grade.get(); }

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnAdicionar();
  void OnRemover();
  void OnUpdateAdicionar(CCmdUI* controle);
  void OnUpdateRemover(CCmdUI* controle);
  void OnUpdateValor(CCmdUI* controle);
  LRESULT OnKickIdle(WPARAM, LPARAM);
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  std::span<const REG_ZR_CONTABIL> GetLinhasTitulo() const override { return m_titulo; }
  std::span<const REG_ZR_CONTABIL> GetLinhasEncargo() const override { return m_encargo; }
  IQVPQ_Plano* GetPlano() override { return m_conta.GetPlano(); }
  void MostraLinha(LONG conta, CY valor) override;

  // The selected row (1-based) with a title line; 0 when none.
  int LinhaSelecionada() const;
  bool ContaDigitada() const;
  void MostraTotal();

  std::vector<REG_ZR_CONTABIL> m_titulo;
  std::vector<REG_ZR_CONTABIL> m_encargo;
  std::vector<REG_ZR_CONTABIL> m_tituloAoAbrir;
  std::vector<REG_ZR_CONTABIL> m_encargoAoAbrir;
  CPedeContaEx m_conta;
  CQVEditValor m_valor;
  CQVEditValor m_total;
  BYTE m_trava = 0;
  WORD m_tipo = 0;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  CString m_empresa;
  std::unique_ptr<CGridEncargoBaixa> m_grade;
};
