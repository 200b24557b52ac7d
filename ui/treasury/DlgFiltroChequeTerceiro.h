// CDlgFiltroChequeTerceiro: the filter of the report of cheques received
// ("Relatório – Tesouraria – Relação de Cheques de Terceiros"): dates of
// issue or due, amounts, bank, branch, cheque number (or a typed band),
// person type and CPF/CNPJ, situation, customer, supplier and, when asked,
// two grouping levels. The last filter is kept in the user's profile and
// proposed the next time.
//
//   CDlgFiltroChequeTerceiro dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao);
//   dlg.ExibirOrdenacao();
//   if (dlg.DoModal() == IDOK) { dlg.GetFiltro(filtro); dlg.GetOrdenacao(primeiro, segundo); }
#pragma once

#include <memory>

#include "data/CDadosSarvo.h"
#include "ferulon/CPedeContaEx.h"
#include "ferulon/CPortadorEdit.h"
#include "ferulon/CQVEditData.h"
#include "ferulon/CQVEditMascara.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "ui/controls/CCtrlCodigoBarras.h"
#include "ui/treasury/EstadoFiltroCheques.h"

class CDlgFiltroChequeTerceiro : public CDialog {
 public:
  enum {
    IDD = 1542,
    IDC_ROTULO_CPF_CNPJ = 2291,
    IDC_BANDA = 2292,
    IDC_BANCO = 2295,
    IDC_AGENCIA = 2296,
    IDC_NUMERO_CHEQUE = 2297,
    IDC_CPF_CNPJ = 2299,
    IDC_TIPO_PESSOA = 2301,
    IDC_DATA_INICIAL = 2326,
    IDC_DATA_FINAL = 2327,
    IDC_TIPO_DATA = 2328,
    IDC_VALOR_INICIAL = 2329,
    IDC_VALOR_FINAL = 2330,
    IDC_SITUACAO = 2332,
    IDC_NOME_BANCO = 2333,
    IDC_CLIENTE = 2359,
    IDC_NOME_CLIENTE = 2112,
    IDC_FORNECEDOR = 2523,
    IDC_NOME_FORNECEDOR = 2190,
    IDC_AGRUPAMENTO = 2524,
    IDC_ROTULO_PRIMEIRO = 2525,
    IDC_PRIMEIRO = 2526,
    IDC_ROTULO_SEGUNDO = 2527,
    IDC_SEGUNDO = 2528,
  };

  explicit CDlgFiltroChequeTerceiro(CWnd* pai = nullptr) : CDialog(IDD, pai) {}
  ~CDlgFiltroChequeTerceiro() override;

  void Inicializa(const CString& empresa, WORD usuario, LONG sessao);
  void ExibirOrdenacao() { m_exibirOrdenacao = true; }
  void GetFiltro(REG_FILTRO_CHEQUES& filtro) const { filtro = m_filtro; }
  void GetOrdenacao(BYTE& primeiro, BYTE& segundo) const;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnSelchangeTipoPessoa();
  void OnKillfocusBandaMag3();
  BOOL OnHelpInfo(HELPINFO* ajuda);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void PreencheListas();
  void MostraCampos(const CamposFiltroCheques& campos);
  CamposFiltroCheques LeCampos();
  // Enter on a field with Enter-moves-on: the focus goes on; true when the
  // key was taken so.
  bool EnterPassaAdiante();

  CComboBox m_segundo;
  CComboBox m_primeiro;
  CPedeContaEx m_fornecedor;
  CPedeContaEx m_cliente;
  CComboBox m_tipoData;
  CComboBox m_situacao;
  CQVEditValor m_valorFinal;
  CQVEditValor m_valorInicial;
  CQVEditData m_dataFinal;
  CQVEditData m_dataInicial;
  CComboBox m_tipoPessoa;
  CQVEditMascara m_cpfCnpj;
  CPortadorEdit m_banco;
  bool m_exibirOrdenacao = false;
  BYTE m_primeiroAgrupamento = 0;
  BYTE m_segundoAgrupamento = 0;
  REG_FILTRO_CHEQUES m_filtro{};
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  CString m_empresa;
  std::unique_ptr<CCtrlCodigoBarras> m_banda;
  CDadosSarvo m_dados;
  LONG m_enterPassaAdiante = 0;
};
