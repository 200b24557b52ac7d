// CDlgChequeTerceiro: the cheques received from customers ("Cheques de
// Terceiros"), in three modes: inclusion (7), where the user types cheques
// (the magnetic band fills bank, branch, account and number); query (6);
// and selection (3, or any other mode), where the user marks cheques to pay
// with. The host hands the cheques in, shows the dialog and, after OK,
// takes the result once per call with GetChequesMarcados.
//
//   CDlgChequeTerceiro dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao, enterPassaAdiante);
//   dlg.SetModoCT(CDlgChequeTerceiro::MODO_INCLUSAO);
//   dlg.SetPonteiroTesouraria(tesouraria);
//   dlg.SetChequesTerceiro(quantidade, cheques);
//   if (dlg.DoModal() == IDOK) dlg.GetChequesMarcados(n, resultado);   // delete[] and notes are the caller's
#pragma once

#include <memory>

#include "ferulon/CPortadorEdit.h"
#include "ferulon/CQVEditData.h"
#include "ferulon/CQVEditMascara.h"
#include "ferulon/CQVEditValor.h"
#include "framework/ui/CQVDlgAnchors.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "ui/controls/CCtrlCodigoBarras.h"
#include "ui/controls/CGridChequeTerceiro.h"
#include "ui/treasury/ListaChequesTerceiro.h"

struct REG_INFO_CHEQUE_TERCEIRO {
  LONG travaRemocao;     // nonzero: no Remove button in inclusion mode
  CY valorPagar;         // shown in selection mode
  WORD vencimento;       // compact date; above 0 goes to the due-date field
  BYTE vencimentoLivre;  // 1: the due date may be changed
};

class CDlgChequeTerceiro : public CDialog, public DonoGridChequeTerceiro {
 public:
  enum {
    IDD = 1538,
    IDC_GRID = 2260,
    IDC_BANDA = 2261,
    IDC_BANCO = 2264,
    IDC_AGENCIA = 2265,
    IDC_CONTA = 2266,
    IDC_DIGITO = 2267,
    IDC_NUMERO_CHEQUE = 2268,
    IDC_VALOR = 2269,
    IDC_TIPO_PESSOA = 2270,
    IDC_CPF_CNPJ = 2271,
    IDC_CORRENTISTA = 2272,
    IDC_OBSERVACOES = 2273,
    IDC_TOTAL = 2274,
    IDC_ROTULO_TOTAL = 2290,
    IDC_ROTULO_BANDA = 2336,
    IDC_VENCIMENTO = 2353,
    IDC_ROTULO_VENCIMENTO = 2354,
    IDC_REMOVER = 2355,
    IDC_ALTERAR = 2357,
    IDC_ADICIONAR = 2358,
    IDC_MARCAR = 2360,
    IDC_TOTAL_PAGAR = 2361,
    IDC_ROTULO_CPF_CNPJ = 2369,
  };
  static constexpr char MODO_SELECAO = 3;
  static constexpr char MODO_CONSULTA = 6;
  static constexpr char MODO_INCLUSAO = 7;

  explicit CDlgChequeTerceiro(CWnd* pai = nullptr);
  ~CDlgChequeTerceiro() override;

  void Inicializa(const CString& empresa, WORD usuario, LONG sessao, int enterPassaAdiante);
  void SetModoCT(char modo) { m_modo = modo; }
  // Not owned; without it the holder lookup and the pending-cheque question
  // are skipped.
  void SetPonteiroTesouraria(IQVZR_Tesouraria* tesouraria) { m_tesouraria = tesouraria; }
  // The host's cheques are copied (their notes too).
  void SetChequesTerceiro(WORD quantidade, const tagREG_CHEQUE_3PS* cheques);
  void SetChequesMarcados(WORD quantidade, const tagREG_CHEQUE_3PS* cheques);
  void SetInformacaoAdicional(const REG_INFO_CHEQUE_TERCEIRO& informacao) { m_informacao = informacao; }
  // A new array of the result with new notes; the caller frees the notes
  // and the array (delete[]). Each call gives fresh copies.
  void GetChequesMarcados(WORD& quantidade, tagREG_CHEQUE_3PS*& cheques) const;

  char GetModoCT() const override { return m_modo; }
  LONG GetQuantidadeCheques() const override { return static_cast<LONG>(m_cheques.Tamanho()); }
  const tagREG_CHEQUE_3PS* GetChequesTerceiro() const override { return m_cheques.Dados(); }
  void SetTotalMarcado(CY valor) override;
  void SetDados(tagREG_CHEQUE_3PS cheque) override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* mensagem) override;
  void OnShowWindow(BOOL mostra, UINT estado);
  void OnSize(UINT tipo, int largura, int altura);
  void OnGetMinMaxInfo(MINMAXINFO* informacao);
  void OnAdicionar();
  void OnAlterar();
  void OnRemover();
  void OnMarcar();
  void OnKillfocusBandaMag3();
  void OnKillfocusCnpj();
  void OnSelchangeTipoPessoa();
  BOOL OnHelpInfo(HELPINFO* ajuda);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  bool Inclusao() const { return m_modo == MODO_INCLUSAO; }
  bool Consulta() const { return m_modo == MODO_CONSULTA; }
  void AjustaModo();
  void AncoraControles();
  // Each check in order; the first that fails shows its message, takes the
  // focus there and answers false.
  bool ConsisteDados();
  bool ConfirmaPendencias(const CString& cpfCnpj);
  // A record of the fields over `base` (its other bytes kept), with new
  // notes the caller frees.
  tagREG_CHEQUE_3PS GetDados(const tagREG_CHEQUE_3PS& base);
  void LimpaTela();
  // The record index of the grid's selected row; -1 when none.
  LONG RegistroSelecionado() const;
  void GravaPosicaoJanela();
  void RestauraPosicaoJanela();

  IQVZR_Tesouraria* m_tesouraria = nullptr;
  REG_INFO_CHEQUE_TERCEIRO m_informacao{};
  ListaChequesTerceiro m_cheques;
  ListaChequesTerceiro m_resultado;
  char m_modo = MODO_SELECAO;
  int m_enterPassaAdiante = 0;
  CString m_empresa;
  std::unique_ptr<CGridChequeTerceiro> m_grid;
  CQVEditValor m_total;
  CQVEditValor m_valor;
  CQVEditData m_vencimento;
  CQVEditMascara m_cpfCnpj;
  CComboBox m_tipoPessoa;
  CPortadorEdit m_banco;
  CCtrlCodigoBarras m_banda;
  CQVDlgAnchors m_ancoras;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
};
