// CDlgClassificacao: the accounting classification panel (template 1502), a
// child page that a host places on its tab control as "Classificação" of its
// title or treasury-entry editor. It splits the document's value into
// accounting lines (account, branch, history, complement, amount), each
// with its management apportionment, and holds the document's accounting
// header (template, accounting document number and date).
//
// The lines live in the panel's CDadosClassificacao and show in its grid;
// stored lines are asked from the host's main window (0x806F, a CContaFin
// to fill and the document's monthly code); GetDados hands the checked
// lines back in a CContaFin and writes the header into the document.
//
//   CDlgClassificacao painel(&abas);
//   painel.Create(CDlgClassificacao::IDD, &abas);
//   painel.Inicializa(empresa, usuario, sessao, 2, FALSE, mestre, TRUE, inicio, TRUE, TRUE, FALSE);
//   painel.SetDados(titulo, 1);
//   CContaFin conta;
//   if (painel.GetDados(&titulo, conta, TRUE)) ...
#pragma once

#include "data/CContaFin.h"
#include "data/CDadosClassificacao.h"
#include "data/CDadosSarvo.h"
#include "ferulon/CComplementoEx.h"
#include "ferulon/CFilialEdit.h"
#include "ferulon/CGradeContabilEdit.h"
#include "ferulon/CPedeContaEx.h"
#include "ferulon/CPedeHistEx.h"
#include "ferulon/CQVEditData.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "ui/classification/DlgClassificacaoControles.h"
#include "ui/classification/DlgClassificacaoDocumento.h"
#include "ui/controls/CGridRateio.h"

struct HELPINFO;

// Messages to the host's main window.
constexpr UINT WM_BUSCA_CLASSIFICACAO = 0x806F;  // sent: fill the CContaFin (wParam) of the monthly code (lParam)
constexpr UINT WM_GRADE_ALTERADA = 0x806E;       // posted: the accounting template changed (wParam)
constexpr UINT WM_TECLA_F5 = 0x806D;             // sent: F5

class CDlgClassificacao : public CDialog, public DonoGridRateio {
public:
  enum {
    IDD = 1502,
    IDC_GRADE_CONTABIL = 2003,
    IDC_DOCUMENTO = 2004,
    IDC_DATA = 2005,
    IDC_DESCRICAO_GRADE = 2006,
    IDC_VALOR_DOCUMENTO = 2007,
    IDC_VALOR_INFORMADO = 2008,
    IDC_DIFERENCA = 2009,
    IDC_CONTA = 2010,
    IDC_VALOR = 2011,
    IDC_ADICIONAR = 2012,
    IDC_ALTERAR = 2013,
    IDC_REMOVER = 2014,
    IDC_GERENCIAL = 2015,
    IDC_DESCRICAO_CONTA = 2016,
    IDC_LINHAS = 2017,
    IDC_QUADRO = 2018,
    IDC_RATEAR_TITULO = 2103,
    IDC_RATEAR_NOTA = 2104,
    IDC_FILIAL = 2116,
    IDC_HISTORICO = 2117,
    IDC_COMPLEMENTO = 2118,
    IDC_CONTABILIZA_BAIXA = 2144,
    IDC_DESCRICAO_FILIAL = 2302,
  };
  // Kinds of document.
  enum : WORD { TIPO_LANCAMENTO = 1, TIPO_PAGAR = 2, TIPO_RECEBER = 4 };

  explicit CDlgClassificacao(CWnd* pai = nullptr);
  ~CDlgClassificacao() override;

  void Inicializa(const char* empresa, WORD usuario, LONG sessao, WORD tipo, BOOL enterComoTab,
                  const REG_MESTRE_RECPAGPS& mestre, BOOL classificaPorData, WORD inicioClassificacao,
                  BOOL edicaoPermitida, BOOL contabilizaBaixaPermitida, BOOL linhasSempreDoHospedeiro);
  void SetDados(tagREG_RECPAGPS titulo, LONG modo);
  void SetDados(tagREG_TESOURARIAPS lancamento);
  BOOL GetDados(tagREG_RECPAGPS* titulo, CContaFin& conta, BOOL adicionaLinhaUnica);
  BOOL GetDados(tagREG_TESOURARIAPS* lancamento, const CString& naoUsado, CContaFin& conta);

  void SetConta(const CZRContaEmpresarial& conta, const CString& complemento) override;
  void LimpaTela(int limpaLinhas, int mantemCabecalho) override;
  void HabilitaDlg(BOOL habilita);
  void SetValorTitulo(CY valor);
  void SetValorTesouraria(CY valor);
  void SetValorTotalNF(CY valor);
  void SetContaNotaFiscal(WORD mesAno, LONG numero);
  void SetNumeroDocumento(const CString& numero);
  void SetDataTitulo(WORD data) { m_dataDocumento = data; }
  void SetFilialTitulo(WORD filial) { m_filialTitulo = filial; }
  void SetTransacao(WORD transacao) { m_transacao = transacao; }
  void SetGradeContabil(WORD grade);
  void SetPonteiroGradePadrao(WORD grade, BOOL aplica);
  void SetPrevisao(BOOL previsao);
  int GetQtdeContas() const;
  BOOL HabilitaContabilizaBaixa();
  BOOL ExisteComplemento() const { return m_existeComplemento ? TRUE : FALSE; }
  CWnd* GetFirstDlgTabItem() const;
  CWnd* GetLastDlgTabItem() const;
  // Derives the other-basis amount of a line from the panel's totals.
  void CalculaValorRateio(REG_ZR_CONTABIL& linha) const;
  BOOL ConsisteDados(UINT idControle);

  // What the grid reads of the panel.
  const CDadosClassificacao& GetDadosClassificacao() const override { return m_dados; }
  bool GetRateioPeloValorTitulo() const override { return m_base == 1; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnCancel() override;
  void OnOK() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  void OnShowWindow(BOOL mostra, UINT estado);
  BOOL OnHelpInfo(HELPINFO* ajuda);
  // Enabling and display rules, applied at every idle moment.
  void OnUpdateControls();
  void OnCtbBtAdicionar();
  void OnCtbBtAlterar();
  void OnCtbBtRemover();
  void OnCtbBtGerencial();
  void OnCtbRdRatearValorTitulo();
  void OnCtbRdRatearValorNotaFiscal();
  void OnKillfocusCtbGradeContabil();
  void OnKillfocusEdHistorico();
  void OnKillfocusCtbConta();
  LRESULT OnKickIdle(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  // Lines and totals.
  void BuscaContas(WORD mesAno, LONG numero);
  bool PedeContasAoHospedeiro(CContaFin& conta, DWORD codigoMensal) const;
  void CarregaLinhasDoDocumento();
  void AtualizaGrade(WPARAM bits, LPARAM n = 0);
  void LimpaLinhas();
  void TrocaBase(BYTE base, CY valorDocumento);
  bool PodeReclassificar(bool exigeDocumento) const;
  void PerguntaReclassificacao(CY valor, bool mantemNota);
  bool LinhaDosCampos(REG_ZR_CONTABIL& linha, CString& complemento, bool valorNaBase);
  bool PodeGravarLinha();
  bool TrataResultadoLinha(HRESULT resultado);
  void DepoisDeGravarLinha();
  CY TotalInformado() const;

  // Returning the classification.
  template <class Registro>
  BOOL DevolveDados(Registro& registro, CContaFin& conta, bool adicionaLinhaUnica);
  bool DevolveLinhaUnica(const DocumentoClassificacao& documento, CContaFin& conta, bool adicionaLinhaUnica);
  void DevolveLinhas(const DocumentoClassificacao& documento, CContaFin& conta);
  void DesligaGerenciaisSemRelacionamento(CContaFin& conta);
  bool ConfereLinhas(const DocumentoClassificacao& documento, CContaFin& conta);

  // Rules of the panel's state.
  bool ClassificacaoAtiva() const;
  bool TestaGrade(DWORD mascara);
  DWORD MascaraGrade() const;
  void RefazTesteGrade();
  EstadoClassificacao Estado();
  void MostraValor(UINT id, CY valor);
  // After the dialog's own Tab handling: the moves out of the panel and
  // into the grid.
  void DepoisDoTab(bool anterior, HWND focoAntes);
  void SelecionaLinhaDaGrade();

  CDadosClassificacao m_dados;
  CDadosSarvo m_dadosSarvo;
  CGradeContabilEdit m_grade;
  CQVEditData m_data;
  CQVEditValor m_valorDocumento, m_valorInformado, m_diferenca, m_valor;
  CPedeContaEx m_conta;
  CFilialEdit m_filial;
  CPedeHistEx m_historico;
  CComplementoEx m_complemento;
  CGridRateio m_linhas;
  CString m_documentoContabil;
  BOOL m_contabilizaBaixa = FALSE;
  bool m_gradeCriada = false;

  DocumentoClassificacao m_documento;
  CZRContaEmpresarial m_contaSelecionada;
  REG_MESTRE_RECPAGPS m_mestre{};
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  WORD m_tipo = 0;
  BYTE m_base = 1;
  WORD m_filialTitulo = 0;
  CY m_valorTitulo{};
  CY m_totalNota{};
  CY m_valorProposto{};  // what "Valor" was last given as the rest to classify
  WORD m_dataDocumento = 0;
  WORD m_inicioClassificacao = 0;
  WORD m_gradePadrao = 0;
  WORD m_gradeAtual = 0;
  WORD m_transacao = 0;
  LONG m_modo = 0;
  bool m_limpaDocumento = false;
  bool m_limpaData = false;
  bool m_existeComplemento = false;
  bool m_enterComoTab = false;
  bool m_documentoCarregado = false;
  bool m_linhasCarregadas = false;
  bool m_editavel = true;
  bool m_soLinhas = false;
  bool m_classificaPorData = true;
  bool m_ativaPorGrade = false;
  bool m_habilitado = true;
  bool m_inicializado = false;
  bool m_previsao = false;
  bool m_edicaoPermitida = false;
  bool m_contabilizaBaixaPermitida = true;
  bool m_linhasSempreDoHospedeiro = false;
};
