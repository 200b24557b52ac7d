// CDlgConsultaAdiantamento: "Consulta de Adiantamentos" (template 1563),
// what happened to the advances of one customer, supplier or
// representative. The user picks the kind of person, gives the account and,
// optionally, a period; when the account field is left the dialog reads the
// person's advances from the treasury server, each followed by the
// settlements made with it and its reversals, with the advance's running
// balance and an empty row, and shows the totals launched, settled,
// reversed and the balance. "Imprimir..." writes the list as a report-line
// file and opens it in the report viewer. The dialog only reads. Its
// window carries the query's small icon (IDI_CONSULTA_ADIANTAMENTO).
//
// An advance belongs to the period when its entry date or the date of one
// of its settlements lies within it; an empty date leaves that side open.
// Every failed server call is reported (source "DlgConsultaAdiantamento")
// and the query goes on with what it has.
//
//   CDlgConsultaAdiantamento dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao, 0);
//   dlg.DoModal();
#pragma once

#include <memory>
#include <vector>

#include "data/CDadosSarvo.h"
#include "ferulon/CPedeContaEx.h"
#include "ferulon/CQVEditData.h"
#include "framework/ui/CQVDlgAnchors.h"
#include "mfc/CDialog.h"
#include "mfc/Icones.h"
#include "mfc/MapaMensagens.h"
#include "ui/controls/CItemConsultaAdiantamento.h"
#include "ui/titles/CAdiantamentoDataHolder.h"

class CArquivoRelatorio;
class CGridConsultaAdiantamento;

class CDlgConsultaAdiantamento : public CDialog {
public:
  enum {
    IDD = 1563,
    IDC_IMPRIMIR = 2503,
    IDC_DATA_INICIAL = 2504,
    IDC_DATA_FINAL = 2505,
    IDC_CLIENTE = 2506,
    IDC_FORNECEDOR = 2507,
    IDC_REPRESENTANTE = 2508,
    IDC_CONTA = 2509,
    IDC_NOME_CONTA = 2510,
    IDC_GRID = 2511,
    IDC_TOTAL_LANCADOS = 2512,
    IDC_TOTAL_BAIXADOS = 2513,
    IDC_TOTAL_ESTORNADOS = 2514,
    IDC_SALDO = 2515,
    IDC_GRUPO_TOTAIS = 2516,
  };
  enum TipoPessoa { PESSOA_CLIENTE = 0, PESSOA_FORNECEDOR = 1, PESSOA_REPRESENTANTE = 2 };
  static constexpr char FONTE[] = "DlgConsultaAdiantamento";
  static constexpr char SECAO_PERFIL[] = "ConsultaAdiantamento";
  static constexpr char VALOR_JANELA[] = "Janela";
  static constexpr LONG LARGURA_MINIMA = 650;
  static constexpr LONG ALTURA_MINIMA = 450;

  explicit CDlgConsultaAdiantamento(CWnd* pai = nullptr);
  ~CDlgConsultaAdiantamento() override;

  // Keeps the session (and the option, which changes nothing); the holder
  // creates both servers.
  void Inicializa(CString empresa, WORD usuario, LONG sessao, int opcao);

  // What the grid shows, by row.
  LONG GetQuantidadeLinhas() const { return static_cast<LONG>(m_linhas.size()); }
  const CItemConsultaAdiantamento& GetLinha(LONG indice) const { return m_linhas.at(static_cast<std::size_t>(indice)); }
  CGridConsultaAdiantamento* GetGrid() const { return m_grid.get(); }

  BOOL OnInitDialog() override;
  void OnCliente();
  void OnFornecedor();
  void OnRepresentante();
  void OnSize(UINT tipo, int largura, int altura);
  void OnGetMinMaxInfo(MINMAXINFO* limites);
  void OnKillfocusConsulta();
  void OnImprimir();
  BOOL OnHelpInfo(HELPINFO* ajuda);
  void GravaRegistry();
  void LeRegistry();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  void OnCancel() override;
  LRESULT OnConsulta(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  // The account field checks its text after telling the dialog it lost the
  // focus: the query runs once that is done.
  static constexpr UINT WM_CONSULTA_ADIANTAMENTOS = WM_APP + 0x202;

  struct Totais {
    CY lancados{};
    CY baixados{};
    CY estornados{};
  };
  // One advance read (DlgConsultaAdiantamentoLeitura.cpp): its rows go to
  // the end of the list, and are taken out again when it is not in the period.
  struct Adiantamento {
    Totais totais;
    bool noPeriodo = false;
  };

  void MudaTipoPessoa(TipoPessoa tipo);
  void Consulta();
  void MostraTotais(const Totais& totais);
  // The query's reads (DlgConsultaAdiantamentoLeitura.cpp).
  std::vector<tagREG_TESOURARIAPS> LeLancamentos(LONG posicao);
  Adiantamento LeAdiantamento(tagREG_TESOURARIAPS lancamento, WORD inicial, WORD final);
  void AcrescentaBaixas(Adiantamento& adiantamento, const tagREG_TESOURARIAPS& lancamento, WORD inicial, WORD final);
  void AcrescentaEstornos(Adiantamento& adiantamento, const tagREG_TESOURARIAPS& lancamento);
  // The entry read again with its complement; false when the read failed.
  bool LeLancamento(LONG numero, WORD mesAno, tagREG_TESOURARIAPS& lancamento, CString& complemento, DWORD erro,
                    int linha);
  CY ValorDoAdiantamento(const tagREG_TESOURARIAPS& lancamento);
  CString Historico(WORD codigo, const CString& complemento);
  void Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const;
  // The report (DlgConsultaAdiantamentoImpressao.cpp).
  void EscreveRelatorio(CArquivoRelatorio& arquivo);

  std::vector<CItemConsultaAdiantamento> m_linhas;
  CPedeContaEx m_conta;
  CQVEditData m_dataInicial;
  CQVEditData m_dataFinal;
  int m_tipoPessoa = -1;
  CDadosSarvo m_dados;
  CAdiantamentoDataHolder m_holder;
  CQVDlgAnchors m_ancoras;
  std::unique_ptr<CGridConsultaAdiantamento> m_grid;
  HICON m_icone = nullptr;
  int m_opcao = 0;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  CString m_empresa;
};
