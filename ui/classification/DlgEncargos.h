// CDlgEncargos: "Retenções da Nota Fiscal" (template 1504), the charges,
// discounts and withholdings of one invoice of a title's origin. The origin
// page hands it the invoice's values, the company's automatic-entry rules,
// the progressive table and the context; the dialog runs modally inside
// SetDados and, when the user confirms, writes the rows back into the
// caller's record (new arrays, owned by the record) and computes the net
// total withheld now (GetValorTotal). Cancel leaves the caller's records as
// they were.
//
// The withholding fields follow the kind rules (RegrasEncargos.h); for a
// natural person in process kind 2 the INSS dialog may run before this one
// opens and the IRRF dialog runs on leaving the code field. A row whose
// base, value or rate is negative, or whose rate is above 100, is refused.
//
//   CDlgEncargos dlg;
//   dlg.Inicializa(empresa, usuario, sessao, processo, enterComoTab, editavel);
//   if (dlg.SetDados(&valores, nRegras, regras, nFaixas, faixas, &contexto)) liquido = bruto - dlg.GetValorTotal();
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/CDadosSarvo.h"
#include "ferulon/CPedeContaEx.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CEdit.h"
#include "mfc/CToolTipCtrl.h"
#include "mfc/MapaMensagens.h"
#include "ui/classification/RegistrosEncargos.h"
#include "ui/controls/CDestaqueCombo.h"
#include "ui/controls/CGridEncargos.h"
#include "ui/controls/CGridRetencoes.h"

class CCmdUI;
struct HELPINFO;

class CDlgEncargos : public CDialog, private DonoGridEncargos, private DonoGridRetencoes {
public:
  enum {
    IDD = 1504,
    IDC_IRPJ = 2033,
    IDC_INSS = 2034,
    IDC_ISS = 2036,
    IDC_FUNRURAL = 2037,
    IDC_ICMS = 2039,
    IDC_VALOR_ENCARGO = 2041,
    IDC_CONTA = 2042,
    IDC_GRID_ENCARGOS = 2043,
    IDC_ADICIONAR_ENCARGO = 2044,
    IDC_ALTERAR_ENCARGO = 2045,
    IDC_REMOVER_ENCARGO = 2046,
    IDC_NOME_CONTA = 2047,
    IDC_DESTAQUE = 2048,
    IDC_IPI = 2049,
    IDC_NATUREZA = 2066,
    IDC_MARCA_INSS = 2146,
    IDC_MARCA_ISS = 2147,
    IDC_MARCA_IRPJ = 2150,
    IDC_MARCA_FUNRURAL = 2154,
    IDC_MARCA_ICMS = 2155,
    IDC_MARCA_IPI = 2156,
    IDC_CONTABILIZA_ENCARGO = 2166,
    IDC_CAUCAO = 2225,
    IDC_OUTROS1 = 2226,
    IDC_OUTROS2 = 2227,
    IDC_MARCA_CAUCAO = 2228,
    IDC_MARCA_OUTROS1 = 2229,
    IDC_MARCA_OUTROS2 = 2230,
    IDC_ROTULO_OUTROS1 = 2231,
    IDC_ROTULO_OUTROS2 = 2232,
    IDC_GRID_RETENCOES = 2233,
    IDC_TIPO_RETENCAO = 2235,
    IDC_BASE = 2236,
    IDC_CODIGO = 2237,
    IDC_PERCENTUAL = 2238,
    IDC_VALOR_RETENCAO = 2239,
    IDC_CONTABILIZA_RETENCAO = 2240,
    IDC_ADICIONAR_RETENCAO = 2241,
    IDC_ALTERAR_RETENCAO = 2242,
    IDC_REMOVER_RETENCAO = 2243,
    IDC_DEPENDENTES = 2244,
    IDC_ROTULO_DEPENDENTES = 2245,
  };
  static constexpr char FONTE[] = "DlgEncargos";
  static constexpr char TEXTO_VALOR_INVALIDO[] =
      "Base de cálculo, percentual e valor não podem ser negativos, e o percentual não pode passar de 100%.";

  explicit CDlgEncargos(CWnd* pai = nullptr);
  ~CDlgEncargos() override;

  void Inicializa(const char* empresa, WORD usuario, LONG sessao, WORD processo, BOOL enterComoTab, BOOL editavel);
  // Loads, runs the dialog and, when the user confirms, hands the rows back;
  // true when confirmed.
  bool SetDados(REG_ZR_VALORES_NOTA* valores, WORD quantidadeRegras, const tagREG_LANCAMENTO_AUTOMATICOPS* regras,
                WORD quantidadeFaixas, const tagREG_TABELA_PROGRESSIVAPS* faixas, REG_ZR_DADOS_ENCARGOS* contexto);
  CY GetValorTotal() const { return m_valorTotal; }

  // Called by the grids when a row is selected.
  void SetDadosEncargo(REG_ZR_DESCONTO encargo) override;
  void SetDadosRetencao(REG_ZR_RETENCAO retencao) override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDestroy();
  LRESULT OnKickIdle(WPARAM, LPARAM);
  BOOL OnHelpInfo(HELPINFO* ajuda);
  void OnUpdateControls(CCmdUI* controle);
  void OnKillfocusTipoRetencao();
  void OnKillfocusBaseOuPercentual();
  void OnKillfocusCodigo();
  void OnKillfocusValorBloco(UINT id);
  void OnBtAdicionarRetencao();
  void OnBtAlterarRetencao();
  void OnBtRemoverRetencao();
  void OnBtAdicionarEncargo();
  void OnBtAlterarEncargo();
  void OnBtRemoverEncargo();
  DECLARE_MESSAGE_MAP()

private:
  // DonoGridEncargos, DonoGridRetencoes.
  CString GetDescricaoDestaque(LONG destaque) const override;
  CString GetNomeConta(LONG conta) const override;
  WORD GetProcesso() const override { return m_processo; }

  // Opening (DlgEncargos.cpp) and the block (DlgEncargosBloco.cpp).
  void CriaGrades();
  void MostraBloco();
  void RecolheBloco();
  // The withholding fields (DlgEncargosRetencao.cpp).
  std::optional<ItemTipoRetencao> ItemSelecionado() const;
  void AplicaRegrasDoTipo();
  std::optional<REG_ZR_RETENCAO> MontaRetencao(LONG chave);
  void GravaRetencao(const REG_ZR_RETENCAO& retencao, int flag);
  void LimpaRetencao(bool limpaGrade);
  // The charge fields (DlgEncargosDescontos.cpp).
  REG_ZR_DESCONTO MontaEncargo(LONG chave);
  void GravaEncargo(const REG_ZR_DESCONTO& encargo, int flag);
  void LimpaEncargo(bool limpaGrade);
  void SelecionaLinhaEncargos();
  // A natural person's INSS and IRRF (DlgEncargosPessoaFisica.cpp).
  void CalculaINSSPessoaFisica();
  void CalculaIRRFPessoaFisica();
  void GuardaFornecedor(const QVCFRT& devolvido, DWORD erro, int linha);
  CY PerguntaAoHospedeiro(UINT mensagem, tagREG_RECPAGPS& titulo) const;
  // Enabling (DlgEncargosHabilita.cpp).
  bool Habilitado(UINT id) const;
  bool RetencaoCompleta() const;
  bool EncargoCompleto() const;
  bool Livre(char contabilizaDoSelecionado) const;
  bool PessoaFisicaNoProcesso2() const;

  ContextoRegras Contexto();
  REG_INICIALIZA_PS Sessao() const;
  bool Marcado(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) != 0; }
  void Marca(UINT id, bool marcado) { CheckDlgButton(static_cast<int>(id), marcado ? 1 : 0); }

  mutable CDadosSarvo m_dados;   // account names are read for the grid
  CToolTipCtrl m_dicas;
  std::unique_ptr<CGridRetencoes> m_gridRetencoes;
  std::unique_ptr<CGridEncargos> m_gridEncargos;
  CComboBox m_tipoRetencao, m_natureza;
  CEdit m_codigo;
  CQVEditValor m_dependentes, m_base, m_percentual, m_valorRetencao, m_valorEncargo;
  CQVEditValor m_valoresBloco[QUANTIDADE_VALORES_BLOCO];
  CDestaqueCombo m_destaque;
  CPedeContaEx m_conta;

  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  WORD m_processo = 0;
  bool m_enterComoTab = false;
  bool m_editavel = false;
  bool m_contabilizaEncargoPadrao = false;

  REG_ZR_DESCONTO m_encargoAtual{};
  REG_ZR_RETENCAO m_retencaoAtual{};
  REG_ZR_ENCARGOS m_bloco{};
  std::vector<REG_ZR_DESCONTO> m_descontos;
  std::vector<REG_ZR_RETENCAO> m_retencoes;
  CY m_valoresIR[QUANTIDADE_VALORES_IR]{};
  std::vector<REG_REGRA_RETENCAO> m_regras;
  std::vector<REG_FAIXA_IRRF> m_tabela;
  REG_ZR_DADOS_ENCARGOS m_contexto{};
  CY m_valorTotal{};
};

// The edit and check box of each amount of the block, in the order of
// REG_ZR_ENCARGOS: INSS, ISS, IRPJ, FUNRURAL, ICMS, IPI, "Caução",
// "Outros 1", "Outros 2".
struct CampoBloco {
  UINT valor;
  UINT marca;
};
extern const CampoBloco CAMPOS_BLOCO[QUANTIDADE_VALORES_BLOCO];
