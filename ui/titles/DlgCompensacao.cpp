/*
 * Shows the receivable and payable titles of a compensation in two grids and takes its date and
 * reason. The groups and any existing record must be set before the dialog opens, since
 * OnInitDialog fills the controls from them. OK builds a new record whose reason text belongs to
 * the dialog until GetRegistroCompensacao hands it over.
 */
#include "ui/titles/DlgCompensacao.h"

#include <cstring>
#include <string_view>

#include "framework/ConverteParaBSTR.h"
#include "framework/DataHoraAtual.h"
#include "framework/Formatacao.h"
#include "framework/ValoresTitulo.h"
#include "ferulon/InicializaFerulon.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/controls/CGridCompensacao.h"
#include "win32/CodePage.h"

namespace {

CString TextoDoBstr(BSTR texto)
{
  if (texto == nullptr) return CString();
  return CString(Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto))).c_str());
}

// Creates the grid on its control, with the dialog as owner, and fills it
// with the group's titles.
template <class Grade>
std::unique_ptr<Grade> CriaGrade(UINT idControle, CDlgCompensacao* dono, WORD titulos)
{
  // The owner is set before the grid is initialized and filled, and the old rows are cleared
  // before the new ones are added.
  auto grade = std::make_unique<Grade>();
  grade->SubclassDlgItem(idControle, dono);
  grade->SetDono(dono);
  grade->Initialize();
  grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
  grade->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, titulos);
  return grade;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgCompensacao, CDialog)
  ON_BN_CLICKED(IDC_IMPRIMIR, OnImprimir)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgCompensacao::CDlgCompensacao(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

CDlgCompensacao::~CDlgCompensacao() { LiberaMotivoProprio(); }

void CDlgCompensacao::Inicializa(CString empresa, unsigned short usuario, LONG sessao, int enterComoTab)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_enterComoTab = enterComoTab;
}

void CDlgCompensacao::SetDados(CGrupoBaixas receber, CGrupoBaixas pagar)
{
  m_receber = receber;
  m_pagar = pagar;
}

// The copy carries the same text handle, so clearing the flag passes ownership: the caller now has
// to free the reason, and neither the destructor nor a later OK will.
void CDlgCompensacao::GetRegistroCompensacao(tagREG_COMPENSACAOPS& registro)
{
  registro = m_registro;
  m_motivoProprio = false;
}

// Frees only a reason that OnOK created; one that came with a record from outside is left to its
// owner.
void CDlgCompensacao::LiberaMotivoProprio()
{
  if (m_motivoProprio) m_registro.motivo.Libera();
  m_motivoProprio = false;
}

tagREG_RECPAGPS CDlgCompensacao::GetTitulo(unsigned short indice, char tipo) const
{
  return Grupo(tipo).GetTitulo(indice);
}

// The index is checked before the pointer is dereferenced; beyond the last settlement the answer
// is a zeroed record.
tagREG_BAIXAPS CDlgCompensacao::GetBaixa(unsigned short indice, char tipo) const
{
  const CGrupoBaixas& grupo = Grupo(tipo);
  if (indice >= grupo.GetQtdeBaixas()) return tagREG_BAIXAPS{};
  return *grupo.GetBaixa(indice);
}

// Returns 0 when found, 1 for code 0 and the negative HRESULT when the read fails. Only successful
// reads enter the cache, so a failed code is tried again at the next call.
LONG CDlgCompensacao::GetDadosCFRT(LONG codigo, QVCFRT& registro)
{
  std::memset(&registro, 0, sizeof registro);
  if (codigo == 0) return 1;
  if (const auto achado = m_cacheCFRT.find(codigo); achado != m_cacheCFRT.end()) {
    registro = achado->second;
    return 0;
  }
  const HRESULT resultado = m_conexaoCFRT.Le(codigo, registro);
  if (resultado < 0) return resultado;
  m_cacheCFRT[codigo] = registro;
  return 0;
}

void CDlgCompensacao::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DATA, m_data);
  DDX_Text(pDX, IDC_MOTIVO, m_motivo);
}

BOOL CDlgCompensacao::OnInitDialog()
{
  CDialog::OnInitDialog();
  if (m_gridPagar == nullptr) m_gridPagar = CriaGrade<CGridCompensacaoCpa>(IDC_GRID_PAGAR, this, m_pagar.GetQtdeTitulos());
  if (m_gridReceber == nullptr)
    m_gridReceber = CriaGrade<CGridCompensacaoCre>(IDC_GRID_RECEBER, this, m_receber.GetQtdeTitulos());

  m_conexaoCFRT.Inicializa(m_empresa, m_usuario, m_sessao);
  m_cacheCFRT.clear();

  // Today as the system sees it: the machine-wide date shift counts.
  m_data.SetData(GetDataAtualComoNumero(FALSE));
  // A record that already has a date is shown as it stands: its own date replaces today's and the
  // reason cannot be edited. UpdateData(FALSE) is needed because the base class has already filled
  // the controls.
  if (m_registro.data != 0) {
    GetDlgItem(IDC_MOTIVO)->EnableWindow(FALSE);
    m_motivo = TextoDoBstr(m_registro.motivo.Resolve());
    m_data.SetData(m_registro.data);
    UpdateData(FALSE);
  }

  // The control's own text serves as the label, with the net sum of the receivable settlements
  // appended.
  CWnd* const total = GetDlgItem(IDC_TOTAL);
  char rotulo[256] = {};
  total->GetWindowText(rotulo, sizeof rotulo);
  CY soma{};
  for (WORD i = 0; i < m_receber.GetQtdeBaixas(); ++i)
    soma.int64 += CalculaValorLiquidoBaixa(*m_receber.GetBaixa(i), 'R').int64;
  total->SetWindowText(CString(rotulo) + FormataValorDecimais(soma, 2));
  return TRUE;
}

void CDlgCompensacao::OnOK()
{
  // The old reason must be freed before the memset wipes its handle. If UpdateData then fails, the
  // dialog stays open with an empty record.
  LiberaMotivoProprio();
  std::memset(&m_registro, 0, sizeof m_registro);
  if (!UpdateData(TRUE)) return;
  m_registro.data = m_data.GetDataComoNumero();
  m_registro.motivo.Guarda(ConverteParaBSTR(m_motivo));
  m_motivoProprio = true;
  EndDialog(IDOK);
}

BOOL CDlgCompensacao::PreTranslateMessage(MSG* msg)
{
  // Changed before the base class sees the key, so Enter moves to the next control instead of
  // pressing the default button.
  if (m_enterComoTab != 0 && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) msg->wParam = VK_TAB;
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgCompensacao::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

void CDlgCompensacao::PostNcDestroy()
{
  m_gridPagar.reset();
  m_gridReceber.reset();
  CDialog::PostNcDestroy();
}
