/*
 * Runs a modal list of one title's settlements and hands the chosen record back. ConsultaBaixas
 * stores its arguments and enters DoModal; OnInitDialog builds the columns, and the first
 * OnShowWindow reads the records through LeBaixas and fills the rows through MostraBaixas. A row
 * number is also an index into m_baixas, so m_selecionada, kept current by the list's
 * notifications, identifies both. Each record carries text that LiberaBaixas releases, which is
 * why a record handed back must leave the vector first.
 */
#include "ui/titles/DlgConsultaBaixas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/ValoresTitulo.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWaitCursor.h"
#include "pelmora/QVTrataErro.h"
#include "ui/titles/LeiauteDialogoLista.h"

namespace {

const LeiauteDialogoLista LEIAUTE(CDlgConsultaBaixas::SECAO_PERFIL, CDlgConsultaBaixas::IDC_LISTA);

// Both bits together, used to select a row and to recognise a selection in OnItemchangedLstBaixas.
constexpr UINT SELECIONADA_COM_FOCO = LVIS_SELECTED | LVIS_FOCUSED;

// "MMAA-NNNNNN": the month/year text without its separator, a hyphen and
// the settlement number in six digits.
CString CodigoDaBaixa(const tagREG_BAIXAPS& baixa)
{
  char mesAno[16] = {};
  MesAnoParaString(baixa.mesAno, mesAno, FALSE);
  char codigo[32];
  // %4s is a minimum width, so a five-character month/year is not cut: "03/24" with number 12
  // gives "03/24-000012", and erasing position 2 leaves "0324-000012".
  std::snprintf(codigo, sizeof codigo, "%4s-%06d", mesAno, static_cast<int>(baixa.numeroBaixa));
  std::string texto(codigo);
  if (texto.size() > 2) texto.erase(2, 1);
  return CString(texto.c_str());
}

// With two decimals; the value is read by value from the packed record.
CString Valor(LONGLONG valor)
{
  // CY counts ten-thousandths, so 12345600 stands for 1234.56.
  CY cy{};
  cy.int64 = valor;
  return FormataValorDecimais(cy, 2);
}

CString Data(WORD data)
{
  char texto[16] = {};
  DataParaString(data, texto, FALSE);
  return CString(texto);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgConsultaBaixas, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_LISTA, OnItemchangedLstBaixas)
  ON_NOTIFY(NM_DBLCLK, IDC_LISTA, OnDblclkLstBaixas)
  ON_WM_SHOWWINDOW()
  ON_WM_GETMINMAXINFO()
  ON_WM_NCCALCSIZE()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgConsultaBaixas::CDlgConsultaBaixas(CWnd* pai) : CDialog(IDD, pai) {}

CDlgConsultaBaixas::~CDlgConsultaBaixas() { LiberaBaixas(); }

INT_PTR CDlgConsultaBaixas::ConsultaBaixas(unsigned short tipoTitulo, tagREG_RECPAGPS titulo, tagREG_BAIXAPS& baixa,
                                          IQVZR_RecPag* recPag, const char* empresa)
{
  m_tipoTitulo = tipoTitulo;
  m_titulo = titulo;
  m_recPag = recPag;
  std::memset(m_empresa, 0, sizeof m_empresa);
  // Copies at most 23 characters; the zero left in the last byte ends the text even when strncpy
  // fills the rest. A null company leaves it empty.
  if (empresa != nullptr) std::strncpy(m_empresa, empresa, sizeof m_empresa - 1);
  // Both are reset on each call so that the same object can be run again: OnShowWindow reads
  // nothing while m_primeiraVez is zero.
  m_selecionada = -1;
  m_primeiraVez = 1;
  const INT_PTR resultado = DoModal();
  // OK can also end an empty list, where m_selecionada is still -1.
  if (resultado == IDOK && m_selecionada >= 0 && static_cast<std::size_t>(m_selecionada) < m_baixas.size()) {
    baixa = m_baixas[static_cast<std::size_t>(m_selecionada)];
    // Its text goes with it to the caller.
    m_baixas.erase(m_baixas.begin() + m_selecionada);
  }
  // Must follow the erase, or the text now owned by the caller would be released here. After a
  // cancel it releases the whole set.
  LiberaBaixas();
  return resultado;
}

void CDlgConsultaBaixas::LiberaBaixas()
{
  for (tagREG_BAIXAPS& baixa : m_baixas) baixa.texto.Libera();
  m_baixas.clear();
}

void CDlgConsultaBaixas::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LISTA, m_lista);
}

BOOL CDlgConsultaBaixas::OnInitDialog()
{
  // The base call runs DoDataExchange, which attaches m_lista; the list cannot be used before it.
  CDialog::OnInitDialog();
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  int coluna = 0;
  m_lista.InsertColumn(coluna++, "Data", LVCFMT_CENTER, 70);
  m_lista.InsertColumn(coluna++, "Código da Baixa", LVCFMT_LEFT, 90);
  m_lista.InsertColumn(coluna++, "Valor Baixado", LVCFMT_RIGHT, 90);
  // The net column exists for these two types alone, so "Residual" is column 4 for them and column
  // 3 otherwise. MostraBaixas numbers its cells by the same rule and must change together with
  // this.
  if (m_tipoTitulo == TITULO_PAGAR) m_lista.InsertColumn(coluna++, "Total Pago", LVCFMT_RIGHT, 90);
  if (m_tipoTitulo == TITULO_RECEBER) m_lista.InsertColumn(coluna++, "Total Recebido", LVCFMT_RIGHT, 90);
  m_lista.InsertColumn(coluna, "Residual", LVCFMT_RIGHT, 90);
  LEIAUTE.Le(*this, m_lista, {});
  return TRUE;
}

void CDlgConsultaBaixas::OnShowWindow(BOOL mostrando, UINT status)
{
  CDialog::OnShowWindow(mostrando, status);
  if (!mostrando || m_primeiraVez == 0) return;
  // Cleared before the read, so another show message arriving meanwhile does not start a second
  // one.
  m_primeiraVez = 0;
  CWaitCursor espera;
  if (LeBaixas()) MostraBaixas();
  if (m_lista.GetItemCount() > 0) {
    // With the first row chosen from the start, OK returns a settlement without a click. An empty
    // list, or a failed read, is disabled instead and m_selecionada stays at -1.
    m_lista.SetItemState(0, SELECIONADA_COM_FOCO, SELECIONADA_COM_FOCO);
    m_selecionada = 0;
  } else {
    m_lista.EnableWindow(FALSE);
  }
}

bool CDlgConsultaBaixas::LeBaixas()
{
  LiberaBaixas();
  const WORD mesAno = DataParaMesAno(m_titulo.emissao);
  WORD quantidade = 0;
  CY valorBaixado{};
  // A null server becomes E_POINTER and is reported like any other failed count.
  HRESULT resultado = m_recPag != nullptr ? m_recPag->BuscaQuantidadeBaixas(mesAno, m_titulo.numero, &quantidade, &valorBaixado)
                                          : E_POINTER;
  if (FAILED(resultado)) {
    QVTrataErro2(resultado, ERRO_QUANTIDADE_BAIXAS, SEVERIDADE, m_empresa, FONTE, __LINE__, __DATE__);
    return false;
  }
  // A success code other than S_OK counts as no settlements, which is not an error: the list just
  // stays empty.
  if (resultado != S_OK || quantidade == 0) return true;
  std::vector<tagREG_BAIXAPS> baixas(quantidade);
  resultado = m_recPag->BuscaRegistrosBaixa(mesAno, m_titulo.numero, quantidade, baixas.data());
  if (FAILED(resultado)) {
    // A read that failed part way may have left text in some records, so they are released before
    // the local vector goes.
    for (tagREG_BAIXAPS& baixa : baixas) baixa.texto.Libera();
    QVTrataErro2(resultado, ERRO_REGISTROS_BAIXA, SEVERIDADE, m_empresa, FONTE, __LINE__, __DATE__);
    return false;
  }
  m_baixas = std::move(baixas);
  return true;
}

void CDlgConsultaBaixas::MostraBaixas()
{
  const bool comTotal = m_tipoTitulo == TITULO_PAGAR || m_tipoTitulo == TITULO_RECEBER;
  CY baixado{};
  for (std::size_t i = 0; i < m_baixas.size(); ++i) {
    tagREG_BAIXAPS& baixa = m_baixas[i];
    // A settlement without its own amount shows, and hands back, the base amount.
    if (baixa.valorBaseSubstituto.int64 <= 0) baixa.valorBaseSubstituto.int64 = baixa.valorPrincipal.int64;
    // The residual falls by the principal amounts, not by the amount or net value shown in the
    // row. With a title of 1000.00 and principals of 300.00 and 200.00, the rows show 700.00 and
    // then 500.00.
    baixado.int64 += baixa.valorPrincipal.int64;
    const int item = m_lista.InsertItem(static_cast<int>(i), Data(baixa.dataBaixa));
    int coluna = 1;
    m_lista.SetItemText(item, coluna++, CodigoDaBaixa(baixa));
    m_lista.SetItemText(item, coluna++, Valor(baixa.valorBaseSubstituto.int64));
    if (comTotal) m_lista.SetItemText(item, coluna++, Valor(CalculaValorLiquidoBaixa(baixa, TipoValorLiquido()).int64));
    m_lista.SetItemText(item, coluna, Valor(m_titulo.valorTitulo.int64 - baixado.int64));
  }
}

void CDlgConsultaBaixas::OnOK()
{
  LEIAUTE.Grava(*this, m_lista);
  CDialog::OnOK();
}

void CDlgConsultaBaixas::OnItemchangedLstBaixas(NMHDR* notificacao, LRESULT* resultado)
{
  const auto* item = reinterpret_cast<const NMLISTVIEW*>(notificacao);
  // Losing the selection does not clear m_selecionada, so the last row chosen remains the answer.
  if ((item->uChanged & LVIF_STATE) != 0 && item->uNewState == SELECIONADA_COM_FOCO) m_selecionada = item->iItem;
  *resultado = 0;
}

void CDlgConsultaBaixas::OnDblclkLstBaixas(NMHDR*, LRESULT* resultado)
{
  // EndDialog is called directly, without passing through OnOK, so the layout has to be saved here
  // too.
  LEIAUTE.Grava(*this, m_lista);
  EndDialog(IDOK);
  *resultado = 0;
}

void CDlgConsultaBaixas::OnGetMinMaxInfo(MINMAXINFO* limites)
{
  CDialog::OnGetMinMaxInfo(limites);
  LeiauteDialogoLista::LimitaTamanho(*limites);
}

void CDlgConsultaBaixas::OnNcCalcSize(BOOL calculaValidas, NCCALCSIZE_PARAMS* calculo)
{
  // This message also arrives while the window is being created, before m_lista is attached. The
  // layout goes first because default processing replaces the proposed window rectangle in the
  // structure with the client rectangle.
  if (calculaValidas && calculo != nullptr && m_lista.GetSafeHwnd() != nullptr) LEIAUTE.AcompanhaTamanho(*this, *calculo);
  CDialog::OnNcCalcSize(calculaValidas, calculo);
}

BOOL CDlgConsultaBaixas::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
