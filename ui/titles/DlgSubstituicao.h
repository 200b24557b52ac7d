// CDlgSubstituicao: "Substituição de Títulos", where the user builds the
// group of new titles that replaces open titles of a customer or supplier:
// installments of the total to substitute, their due dates by an interval,
// their document numbers, branch, document type, history and dates. The
// host reads back the new titles, one history complement each, the
// occurrence date and a description; the dialog writes to no server.
// Given ready installment values (the automatic mode), it builds the titles
// from the host's template itself and closes at once when they add up.
//
//   CDlgSubstituicao dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao, enterComoTab, tipo);
//   dlg.SetDadosGeral(dados);
//   if (dlg.DoModal() == IDOK) {
//     WORD quantidade = 0;
//     tagREG_RECPAGPS* titulos = nullptr;
//     CStringArray complementos;
//     WORD data = 0;
//     CString descricao;
//     dlg.GetTitulosSubstitutos(quantidade, &titulos, complementos, data, descricao);   // delete[] titulos
//   }
#pragma once

#include <vector>

#include "data/CDadosSarvo.h"
#include "ferulon/CCadastroDocumentoEdit.h"
#include "ferulon/CComplementoEx.h"
#include "ferulon/CFilialEdit.h"
#include "ferulon/CGradeContabilEdit.h"
#include "ferulon/CPedeContaEx.h"
#include "ferulon/CPedeHistEx.h"
#include "ferulon/CQVEditData.h"
#include "ferulon/CQVEditPQ.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/CStringArray.h"
#include "mfc/MapaMensagens.h"
#include "ui/titles/DadosSubstituicao.h"

class CCmdUI;

class CDlgSubstituicao : public CDialog {
public:
  enum {
    IDD = 1526,
    IDC_QUANTIDADE_TITULOS = 2168,
    IDC_VALOR_TITULOS = 2169,
    IDC_TOTAL = 2170,
    IDC_DATA_OCORRENCIA = 2171,
    IDC_DESCRICAO = 2172,
    IDC_LISTA = 2173,
    IDC_INCREMENTA_NUMERO = 2174,
    IDC_PARCELAS = 2175,
    IDC_PRIMEIRO_VENCIMENTO = 2176,
    IDC_FILIAL = 2177,
    IDC_CONTA = 2178,
    IDC_DOCUMENTO = 2179,
    IDC_EMISSAO = 2180,
    IDC_HISTORICO = 2181,
    IDC_INCREMENTA_DIFERENCIADOR = 2182,
    IDC_COMPLEMENTO = 2183,
    IDC_ENTRADA = 2184,
    IDC_INTERVALO = 2185,
    IDC_VALOR_PARCELA = 2186,
    IDC_UNIDADE = 2187,
    IDC_ADICIONAR = 2189,
    IDC_DESCRICAO_CONTA = 2190,
    IDC_ROTULO_VALOR = 2192,
    IDC_ROTULO_VENCIMENTO = 2193,
    IDC_ROTULO_DOCUMENTO = 2194,
    IDC_VARIACAO = 2195,
    IDC_TIPO_DOCUMENTO = 2197,
    IDC_GRADE = 2200,
    IDC_DESCRICAO_GRADE = 2201,
    IDC_DOCUMENTO_CONTABIL = 2202,
    IDC_ROTULO_GRADE = 2222,
    IDC_ROTULO_DOCUMENTO_CONTABIL = 2223,
    IDC_ROTULO_CONTA = 2224,
    IDC_DESCRICAO_FILIAL = 2120,
  };
  // Title kinds: 3 payables; 5 receivables with the master's interest,
  // fine and discount; any other receivables.
  static constexpr WORD TIPO_PAGAR = 3;
  static constexpr WORD TIPO_COM_ENCARGOS = 5;

  explicit CDlgSubstituicao(CWnd* pai = nullptr);
  ~CDlgSubstituicao() override;

  void Inicializa(const char* empresa, WORD usuario, LONG sessao, int enterComoTab, WORD tipo);
  // The record is copied; its complement slot is the dialog's own.
  void SetDadosGeral(const REG_DADOS_SUBSTITUICAO& dados);
  // Count and a new array (delete[] by the caller) only when there are new
  // titles; the date accepted at OK and the description always. 0.
  LONG GetTitulosSubstitutos(WORD& quantidade, tagREG_RECPAGPS** titulos, CStringArray& complementos, WORD& data,
                             CString& descricao) const;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  LRESULT OnKickIdle(WPARAM, LPARAM);
  void OnUpdateControls(CCmdUI* controle);
  void OnUpdateOK(CCmdUI* controle);
  BOOL OnHelpInfo(HELPINFO* ajuda);
  void OnAdicionar();
  void OnKillfocusZr52NumeroParc();
  void OnKillfocusHistorico();
  void OnKillfocusDataEmissao();
  void OnItemchangingListaSubstituicao(NMHDR* aviso, LRESULT* resultado);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  WORD CalculaNovaData(WORD data, DWORD n) const;
  bool ConsisteDados();
  void PreencheLista();
  void MontaAutomatico();
  void MontaParcelas();
  void AlteraLinha();
  // The fields every new title takes from the controls.
  tagREG_RECPAGPS TituloDosCampos(CY valor);
  void AplicaMoeda(tagREG_RECPAGPS& titulo) const;
  CString ComplementoDigitado() const;
  bool Recusa(WORD mensagem, UINT campo);
  void MostraModoAdicionar();

  CQVEditPQ m_descricao;
  CGradeContabilEdit m_grade;
  CCadastroDocumentoEdit m_tipoDocumento;
  CQVEditValor m_variacao;
  CComboBox m_unidade;
  CComplementoEx m_complemento;
  CPedeHistEx m_historico;
  CFilialEdit m_filial;
  CPedeContaEx m_conta;
  CQVEditData m_entrada;
  CQVEditData m_emissao;
  CQVEditData m_primeiroVencimento;
  CQVEditValor m_valorParcela;
  CQVEditData m_dataOcorrencia;
  CQVEditValor m_total;
  CQVEditValor m_valorTitulos;
  CListCtrl m_lista;
  CString m_textoDescricao;
  int m_incrementaDiferenciador = 0;
  int m_incrementaNumero = 0;
  CString m_primeiroDocumento;
  UINT m_intervalo = 0;
  UINT m_parcelas = 0;
  UINT m_quantidadeTitulos = 0;
  CString m_documentoContabil;
  WORD m_tipo = 0;
  int m_enterComoTab = 0;
  WORD m_dataAceita = 0;
  int m_linhaAlterada = -1;
  std::vector<CString> m_complementos;
  std::vector<tagREG_RECPAGPS> m_titulos;
  std::vector<LONG> m_contasTitulos;  // the account each new title was made for
  REG_DADOS_SUBSTITUICAO m_dadosGeral{};
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  CString m_empresa;
  CDadosSarvo m_dados;
};

// "Consulta de Substituição": asks for the number of a substitution group.
class CDlgConsultaSubstituicao : public CDialog {
public:
  enum { IDD = 1528, IDC_NUMERO_GRUPO = 2198 };

  explicit CDlgConsultaSubstituicao(CWnd* pai = nullptr) : CDialog(IDD, pai) {}
  // 0 when cancelled.
  LONG GetNumeroGrupo() const { return m_numeroAceito; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  int m_numeroDigitado = 0;
  LONG m_numeroAceito = 0;
};
