/*
 * Lets the user view and edit the six withheld amounts of a title, with a total that follows the
 * fields. The title data and the amounts have to be set before the dialog opens, because
 * OnInitDialog copies them to the screen. They return to m_valores only in OnOK, so cancelling
 * leaves the earlier amounts for GetValoresRetencao. CAMPOS, m_campos and m_valores share one
 * index order and must change together.
 */
#include "ui/classification/DlgComposicaoRetencao.h"

#include <algorithm>
#include <cstring>

#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "framework/ui/Ajuda.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"

namespace {

// The fields of the six amounts, in the amounts' order.
constexpr UINT CAMPOS[CDlgComposicaoRetencao::QUANTIDADE_VALORES] = {
    CDlgComposicaoRetencao::IDC_PIS_COFINS_CSLL, CDlgComposicaoRetencao::IDC_PIS,
    CDlgComposicaoRetencao::IDC_COFINS,          CDlgComposicaoRetencao::IDC_CSLL,
    CDlgComposicaoRetencao::IDC_OUTRAS,          CDlgComposicaoRetencao::IDC_IRRF,
};

// Does nothing without a main window; otherwise it waits until the message has been handled.
void AvisaHospedeiro(UINT mensagem)
{
  if (CWnd* const principal = AfxGetMainWnd()) principal->SendMessage(mensagem, 0, 0);
}

}  // namespace

// The range macro covers every id from the first to the last amount field, so the six ids must lie
// within it.
BEGIN_MESSAGE_MAP(CDlgComposicaoRetencao, CDialog)
  ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PIS_COFINS_CSLL, IDC_IRRF, OnKillfocusValor)
  ON_BN_CLICKED(IDC_RETENCOES_NF, OnRetencoesNF)
  ON_BN_CLICKED(IDC_PAGAMENTOS, OnPagamentos)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

void CDlgComposicaoRetencao::SetDados(tagREG_RECPAGPS titulo, QVCFRT cfrt)
{
  m_titulo = titulo;
  m_cfrt = cfrt;
}

void CDlgComposicaoRetencao::SetValoresRetencao(CY pisCofinsCsll, CY pis, CY cofins, CY csll, CY outras, CY irrf)
{
  m_valores = {pisCofinsCsll, pis, cofins, csll, outras, irrf};
}

// The array must hold at least QUANTIDADE_VALORES amounts, in the order of CAMPOS.
void CDlgComposicaoRetencao::SetValoresRetencao(const CY* valores)
{
  std::copy_n(valores, QUANTIDADE_VALORES, m_valores.begin());
}

void CDlgComposicaoRetencao::GetValoresRetencao(CY* valores) const
{
  std::copy(m_valores.begin(), m_valores.end(), valores);
}

void CDlgComposicaoRetencao::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < QUANTIDADE_VALORES; ++i) DDX_Control(pDX, static_cast<int>(CAMPOS[i]), m_campos[static_cast<std::size_t>(i)]);
}

BOOL CDlgComposicaoRetencao::OnInitDialog()
{
  InicializaFerulon();
  // The base class runs DoDataExchange, which attaches m_campos to their windows; the fields
  // cannot be filled before this.
  CDialog::OnInitDialog();
  // The length is bounded by the field's size, so a number that fills it without a terminator is
  // still read correctly.
  const CString numero(m_titulo.numeroTitulo, static_cast<int>(strnlen(m_titulo.numeroTitulo, sizeof m_titulo.numeroTitulo)));
  CString texto;
  texto.Format("Título: %s - Valor: %s", static_cast<const char*>(numero),
               static_cast<const char*>(FormataValor(m_titulo.valorTitulo)));
  SetDlgItemText(IDC_TITULO, texto);
  const CString nome(m_cfrt.nome, static_cast<int>(strnlen(m_cfrt.nome, sizeof m_cfrt.nome)));
  texto.Format("%i - %s", static_cast<int>(m_cfrt.numero), static_cast<const char*>(nome));
  SetDlgItemText(IDC_CFRT, texto);
  for (std::size_t i = 0; i < m_campos.size(); ++i) {
    m_campos[i].SetDecimais(2);
    m_campos[i].SetValor(m_valores[i]);
  }
  MostraTotal();
  GetDlgItem(IDC_RETENCOES_NF)->EnableWindow(m_titulo.temValores != 'N');
  SetDlgItemText(IDC_PAGAMENTOS, m_titulo.tipo == 'P' ? "Pagamentos" : "Recebimentos");
  return TRUE;
}

void CDlgComposicaoRetencao::MostraTotal()
{
  // Sums the fields, not m_valores, so the total includes edits not yet confirmed.
  CY total{};
  for (const CQVEditValor& campo : m_campos) total = total + campo.GetValor();
  SetDlgItemText(IDC_TOTAL, FormataValor(total));
}

void CDlgComposicaoRetencao::OnKillfocusValor(UINT) { MostraTotal(); }

void CDlgComposicaoRetencao::OnRetencoesNF() { AvisaHospedeiro(WM_RETENCOES_NF); }

void CDlgComposicaoRetencao::OnPagamentos() { AvisaHospedeiro(WM_PAGAMENTOS); }

void CDlgComposicaoRetencao::OnOK()
{
  for (std::size_t i = 0; i < m_campos.size(); ++i) m_valores[i] = m_campos[i].GetValor();
  EndDialog(IDOK);
}

BOOL CDlgComposicaoRetencao::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
