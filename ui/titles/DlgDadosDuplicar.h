// CDlgDadosDuplicar: the main page ("Principal") of the multiply dialog:
// how many copies, the issue and due intervals with their units, the
// variation (an amount or a percentage), whether to tell the document
// numbers apart, to make forecasts, to use the foreign-currency value, and
// the accounting grid of the copies. It remembers the answers in the
// application's profile, section "Duplicar": read when it starts, written
// when the multiply dialog is confirmed.
//
//   pagina.SetDados(empresa, usuario, sessao, tipo, 0);
//   pagina.Create(CDlgDadosDuplicar::IDD, &pastas);
//   if (pagina.ConsisteDados()) pagina.GetDados(dados);
#pragma once

#include "ferulon/CGradeContabilEdit.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "ui/titles/DadosDuplicacao.h"

class CDlgDuplicar;

class CDlgDadosDuplicar : public CDialog {
public:
  enum {
    IDD = 1519,
    IDC_VEZES = 2094,
    IDC_VARIACAO = 2095,
    IDC_UNIDADE_VENCIMENTO = 2096,
    IDC_UNIDADE_EMISSAO = 2097,
    IDC_INTERVALO_VENCIMENTO = 2098,
    IDC_INTERVALO_EMISSAO = 2099,
    IDC_DIFERENCIAR = 2100,
    IDC_PREVISAO = 2217,
    IDC_GRADE = 2218,
    IDC_DESCRICAO_GRADE = 2219,
    IDC_VALOR_MOEDA = 2466,
  };
  static constexpr const char* SECAO_PERFIL = "Duplicar";
  // The grid kind bit of the invoice value.
  static constexpr DWORD GRADE_VALOR_NOTA = 4096;
  static constexpr int MAXIMO_EMPRESA = 63;

  explicit CDlgDadosDuplicar(CWnd* pai = nullptr) : CDialog(IDD, pai) {}

  void SetDados(const char* empresa, WORD usuario, LONG sessao, WORD tipo, LONG naoUsado);
  void SetPrevisaoTitulo(int previsao) { m_previsaoTitulo = previsao; }
  void SetDono(CDlgDuplicar* dono) { m_dono = dono; }

  // Refuses no copies (2160) and no due interval without telling the
  // numbers apart (2161), with the focus on the field.
  BOOL ConsisteDados();
  // The answers, and writes them to the profile.
  void GetDados(REG_DADOS_DUPLICACAO& dados);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPrevisao();
  void OnUsarValorMoeda();
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  void LePerfil();
  void GravaPerfil();
  void HabilitaGrade();
  void HabilitaVariacao();

  CDlgDuplicar* m_dono = nullptr;
  CGradeContabilEdit m_grade;
  CQVEditValor m_variacao;
  UINT m_vezes = 0;
  UINT m_intervaloEmissao = 0;
  UINT m_intervaloVencimento = 0;
  int m_unidadeVencimento = -1;
  int m_unidadeEmissao = -1;
  int m_diferenciar = 0;
  int m_previsao = 0;
  int m_usarValorMoeda = 0;
  int m_previsaoTitulo = 0;
  WORD m_tipo = 0;
  int m_modoPercentual = 0;
  CY m_valorVariacao{};
  WORD m_gradeGuardada = 0;
  CString m_empresa;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  LONG m_naoUsado = 0;
};
