/*
 * Collects the options for multiplying a title on a page owned by a CDlgDuplicar. SetDados must
 * run before the window is created, since OnInitDialog passes those values to the grid control.
 * OnInitDialog then loads the profile into the members, the members into the controls, and lets
 * the forecast and currency boxes enable or disable the grid and the variation. On confirmation
 * ConsisteDados must succeed before GetDados, because it alone takes the variation and its mode
 * from the control; GetDados fills the record and saves the profile.
 */
#include "ui/titles/DlgDadosDuplicar.h"

#include "framework/Conversoes.h"
#include "framework/CopiaLimitada.h"
#include "framework/Formatacao.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"
#include "ui/titles/DlgDuplicar.h"
#include "ui/titles/MensagensTitulos.h"

namespace {

// The profile values of the main page.
constexpr const char* VEZES = "Vezes";
// LePerfil and GravaPerfil share these names; renaming one makes an answer saved earlier read back
// as its default.
constexpr const char* INT_EMISSAO = "IntEmissao";
constexpr const char* T_INT_EMISSAO = "TIntEmissao";
constexpr const char* INT_VENCIMENTO = "IntVencimento";
constexpr const char* T_INT_VENCIMENTO = "TIntVencimento";
constexpr const char* DIF_DOCUMENTO = "DifDocumento";
constexpr const char* PREVISAO = "Previsao";
constexpr const char* GRADE_CONT = "Grade Cont.";
constexpr const char* USAR_VALOR_MOEDA = "UsarValorMoeda";
constexpr const char* T_VARIACAO = "TVariacao";
constexpr const char* VARIACAO = "Variacao";
// Text, not a number, because the variation is kept in the profile as formatted text.
constexpr const char* VARIACAO_PADRAO = "0,00";

constexpr int DIGITOS_VEZES = 4;
constexpr int INTEIROS_VARIACAO = 8;
constexpr int DECIMAIS_VARIACAO = 2;
constexpr int MODULO_GRADE = 4;

CWinApp& Aplicacao() { return *AfxGetApp(); }

}  // namespace

BEGIN_MESSAGE_MAP(CDlgDadosDuplicar, CDialog)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_PREVISAO, OnPrevisao)
  ON_BN_CLICKED(IDC_VALOR_MOEDA, OnUsarValorMoeda)
END_MESSAGE_MAP()

void CDlgDadosDuplicar::SetDados(const char* empresa, WORD usuario, LONG sessao, WORD tipo, LONG naoUsado)
{
  // Room for 63 characters and the terminator; a null company is stored as empty text.
  char copia[MAXIMO_EMPRESA + 1];
  CopiaLimitada(empresa != nullptr ? empresa : "", copia, sizeof copia);
  m_empresa = copia;
  m_usuario = usuario;
  m_sessao = sessao;
  m_tipo = tipo;
  m_naoUsado = naoUsado;
}

void CDlgDadosDuplicar::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  // The grid and the variation are only attached here. Their values do not travel with UpdateData
  // and have to be set and read through the controls.
  DDX_Control(pDX, IDC_GRADE, m_grade);
  DDX_Control(pDX, IDC_VARIACAO, m_variacao);
  DDX_Text(pDX, IDC_VEZES, m_vezes);
  DDX_Text(pDX, IDC_INTERVALO_EMISSAO, m_intervaloEmissao);
  DDX_Text(pDX, IDC_INTERVALO_VENCIMENTO, m_intervaloVencimento);
  DDX_CBIndex(pDX, IDC_UNIDADE_VENCIMENTO, m_unidadeVencimento);
  DDX_CBIndex(pDX, IDC_UNIDADE_EMISSAO, m_unidadeEmissao);
  DDX_Check(pDX, IDC_DIFERENCIAR, m_diferenciar);
  DDX_Check(pDX, IDC_PREVISAO, m_previsao);
  DDX_Check(pDX, IDC_VALOR_MOEDA, m_usarValorMoeda);
}

void CDlgDadosDuplicar::LePerfil()
{
  // Fills members only; nothing appears on the page until OnInitDialog calls UpdateData(FALSE) and
  // sets the two special controls. A missing number reads as 0, which for the units is the first
  // entry of the combo box.
  const CWinApp& perfil = Aplicacao();
  m_vezes = perfil.GetProfileInt(SECAO_PERFIL, VEZES, 0);
  m_intervaloEmissao = perfil.GetProfileInt(SECAO_PERFIL, INT_EMISSAO, 0);
  m_unidadeEmissao = static_cast<int>(perfil.GetProfileInt(SECAO_PERFIL, T_INT_EMISSAO, 0));
  m_intervaloVencimento = perfil.GetProfileInt(SECAO_PERFIL, INT_VENCIMENTO, 0);
  m_unidadeVencimento = static_cast<int>(perfil.GetProfileInt(SECAO_PERFIL, T_INT_VENCIMENTO, 0));
  m_diferenciar = static_cast<int>(perfil.GetProfileInt(SECAO_PERFIL, DIF_DOCUMENTO, 0));
  m_previsao = static_cast<int>(perfil.GetProfileInt(SECAO_PERFIL, PREVISAO, 0));
  m_gradeGuardada = static_cast<WORD>(perfil.GetProfileInt(SECAO_PERFIL, GRADE_CONT, 0));
  m_usarValorMoeda = static_cast<int>(perfil.GetProfileInt(SECAO_PERFIL, USAR_VALOR_MOEDA, 0));
  m_modoPercentual = static_cast<int>(perfil.GetProfileInt(SECAO_PERFIL, T_VARIACAO, 0));
  // Saved text that does not convert with S_OK gives a zero variation.
  if (ConverteParaCY(perfil.GetProfileString(SECAO_PERFIL, VARIACAO, VARIACAO_PADRAO), &m_valorVariacao) != S_OK)
    m_valorVariacao = CY{};
}

void CDlgDadosDuplicar::GravaPerfil()
{
  CWinApp& perfil = Aplicacao();
  perfil.WriteProfileInt(SECAO_PERFIL, VEZES, static_cast<int>(m_vezes));
  perfil.WriteProfileInt(SECAO_PERFIL, INT_EMISSAO, static_cast<int>(m_intervaloEmissao));
  perfil.WriteProfileInt(SECAO_PERFIL, T_INT_EMISSAO, m_unidadeEmissao);
  perfil.WriteProfileInt(SECAO_PERFIL, INT_VENCIMENTO, static_cast<int>(m_intervaloVencimento));
  perfil.WriteProfileInt(SECAO_PERFIL, T_INT_VENCIMENTO, m_unidadeVencimento);
  perfil.WriteProfileInt(SECAO_PERFIL, T_VARIACAO, m_modoPercentual);
  perfil.WriteProfileInt(SECAO_PERFIL, DIF_DOCUMENTO, m_diferenciar);
  perfil.WriteProfileString(SECAO_PERFIL, VARIACAO, FormataValorDecimais(m_valorVariacao, DECIMAIS_VARIACAO));
  perfil.WriteProfileInt(SECAO_PERFIL, USAR_VALOR_MOEDA, m_usarValorMoeda);
  perfil.WriteProfileInt(SECAO_PERFIL, PREVISAO, m_previsao);
  WORD grade = 0;
  // Read from the control, since m_gradeGuardada keeps the grid loaded at the start and does not
  // follow the user's changes.
  m_grade.GetGrade(grade);
  perfil.WriteProfileInt(SECAO_PERFIL, GRADE_CONT, grade);
}

BOOL CDlgDadosDuplicar::OnInitDialog()
{
  // Attaches the controls used below. Its own transfer shows the members before the profile is
  // read, hence the second UpdateData further down.
  CDialog::OnInitDialog();
  m_grade.Inicializa(m_empresa, m_usuario, m_sessao, MODULO_GRADE, m_tipo);
  m_grade.SetStatic(IDC_DESCRICAO_GRADE);

  m_variacao.SetInteiros(INTEIROS_VARIACAO);
  m_variacao.SetDecimais(DECIMAIS_VARIACAO);
  m_variacao.SetExcederDecimais(TRUE);
  m_variacao.SetPodeNegativo(TRUE);
  m_variacao.SetOpcao(TRUE, FALSE, FALSE);
  GetDlgItem(IDC_VEZES)->SendMessage(EM_LIMITTEXT, DIGITOS_VEZES);

  LePerfil();
  m_variacao.SetModo(m_modoPercentual, TRUE, FALSE);
  m_grade.SetGrade(m_gradeGuardada);
  // Overrides the profile: the box is ticked and locked, so the user cannot undo it.
  // SetPrevisaoTitulo therefore has to be called before the page is created.
  if (m_previsaoTitulo != 0) {
    m_previsao = 1;
    GetDlgItem(IDC_PREVISAO)->EnableWindow(FALSE);
  }
  // A saved count above the maximum is dropped to 0 rather than cut to the limit, and
  // ConsisteDados refuses 0, so the user has to enter a new one.
  if (m_vezes > MAXIMO_VEZES_DUPLICACAO) m_vezes = 0;
  UpdateData(FALSE);
  // Runs after the saved grid is set, because with a forecast it must replace that grid with 0.
  HabilitaGrade();
  HabilitaVariacao();
  // With the currency value in use, HabilitaVariacao has just zeroed the field and the saved
  // variation must not return to it.
  if (m_usarValorMoeda == 0) m_variacao.SetValor(m_valorVariacao);
  m_grade.SetStaticText();
  GotoDlgCtrl(GetDlgItem(IDC_VEZES));
  // FALSE tells the dialog manager that the focus has already been placed.
  return FALSE;
}

void CDlgDadosDuplicar::HabilitaGrade()
{
  // Ticking the box discards the grid; clearing it enables the control again but does not bring
  // the earlier grid back.
  if (m_previsao != 0) m_grade.SetGrade(0);
  m_grade.EnableWindow(m_previsao == 0);
}

void CDlgDadosDuplicar::HabilitaVariacao()
{
  // As with the grid, the variation is zeroed when the box is ticked and is not restored when it
  // is cleared.
  if (m_usarValorMoeda != 0) m_variacao.SetValor(CY{});
  m_variacao.EnableWindow(m_usarValorMoeda == 0);
}

void CDlgDadosDuplicar::OnPrevisao()
{
  // The click changes only the button, so m_previsao must be refreshed before HabilitaGrade tests
  // it.
  UpdateData(TRUE);
  HabilitaGrade();
}

void CDlgDadosDuplicar::OnUsarValorMoeda()
{
  UpdateData(TRUE);
  HabilitaVariacao();
}

BOOL CDlgDadosDuplicar::ConsisteDados()
{
  // Fails when a field cannot be converted; MFC has then already told the user and placed the
  // focus.
  if (!UpdateData(TRUE)) return FALSE;
  if (m_vezes == 0) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_SEM_VEZES);
    GotoDlgCtrl(GetDlgItem(IDC_VEZES));
    return FALSE;
  }
  if (m_intervaloVencimento == 0 && m_diferenciar == 0) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_SEM_INTERVALO);
    GotoDlgCtrl(GetDlgItem(IDC_INTERVALO_VENCIMENTO));
    return FALSE;
  }
  // Taken only once the checks have passed; a refused page keeps the previous variation and mode.
  m_valorVariacao = m_variacao.GetValorComoCurrency();
  m_modoPercentual = m_variacao.EmModoPercentual();
  return TRUE;
}

void CDlgDadosDuplicar::GetDados(REG_DADOS_DUPLICACAO& dados)
{
  // Refreshes the exchanged fields but not m_valorVariacao or m_modoPercentual, which still hold
  // what ConsisteDados took.
  UpdateData(TRUE);
  dados = REG_DADOS_DUPLICACAO{};
  dados.lVezes = m_vezes;
  dados.lIntEmissao = m_intervaloEmissao;
  dados.lIntVencimento = m_intervaloVencimento;
  dados.lTipoIntVencimento = m_unidadeVencimento;
  dados.lTipoIntEmissao = m_unidadeEmissao;
  WORD grade = 0;
  m_grade.GetGrade(grade);
  dados.iGradeContabil = grade;
  dados.lDifDocumento = m_diferenciar;
  dados.lUsarValorMoeda = m_usarValorMoeda;
  dados.lTipoVariacao = m_modoPercentual;
  dados.lPrevisao = m_previsao;
  dados.lGradeExigeValor = m_grade.TestaValorRequerido(GRADE_VALOR_NOTA) ? 1 : 0;
  dados.lReservado = 0;
  // When the currency value is used, the variation stays at the zero set by clearing the record
  // above.
  if (m_usarValorMoeda == 0) dados.vVariacao.int64 = m_valorVariacao.int64;
  GravaPerfil();
}

void CDlgDadosDuplicar::OnOK()
{
  // The base OnOK would call EndDialog on this page alone, so the command goes to the owner, which
  // decides for the whole dialog. Without an owner nothing happens.
  if (m_dono != nullptr) m_dono->SendMessage(WM_COMMAND, IDOK);
}

void CDlgDadosDuplicar::OnCancel()
{
  if (m_dono != nullptr) m_dono->SendMessage(WM_COMMAND, IDCANCEL);
}

BOOL CDlgDadosDuplicar::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
