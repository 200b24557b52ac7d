/*
 * Fills a modal list with the preview that a CPrevia computes from a set of settlements. The host
 * calls Inicializa, whose operation type decides the columns, and then MostraPrevia, which hands
 * over the settlements and runs the dialog. OnInitDialog builds the columns and restores the
 * stored layout; the first OnShowWindow has the rows computed and inserted. OnDestroy stores the
 * layout and rearms that first-show step, so one object can be shown several times.
 */
#include "ui/titles/DlgPrevia.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/Formatacao.h"
#include "framework/ui/Ajuda.h"
#include "mfc/AfxMensagem.h"
#include "mfc/CDataExchange.h"
#include "servers/store/TextoCampo.h"
#include "ui/titles/LeiauteDialogoLista.h"

namespace {

const LeiauteDialogoLista LEIAUTE(CDlgPrevia::SECAO_PERFIL, CDlgPrevia::IDC_LISTA);

struct ColunaPrevia {
  const char* titulo;  // null: "Pagamento" or "Recebimento"
  int formato;
  int largura;
};

// Columns in index order. "Agend.Futuros" must stay last, because OnInitDialog leaves it out by
// stopping at seven columns when the operation is not a payment.
constexpr ColunaPrevia COLUNAS[] = {
    {"Banco", LVCFMT_LEFT, 80},          {"Conta", LVCFMT_LEFT, 50},          {"Saldo Inicial", LVCFMT_RIGHT, 100},
    {"Qtd.Tít.Marcados", LVCFMT_CENTER, 100}, {nullptr, LVCFMT_RIGHT, 80},   {"Saldo Atual", LVCFMT_RIGHT, 80},
    {"Lim.Especial", LVCFMT_RIGHT, 80},  {"Agend.Futuros", LVCFMT_RIGHT, 100},
};
// "Banco", "Conta", "Saldo Inicial", "Saldo Atual", "Lim.Especial", the
// count, the sum and, for payments, "Agend.Futuros".
constexpr int ORDEM_PADRAO[] = {0, 1, 2, 5, 6, 3, 4, 7};

template <std::size_t N>
CString TextoDaLinha(const char (&campo)[N])
{
  return CString(std::string(TextoDoCampo(campo)).c_str());
}

// With exactly two decimals; the value is read by value from the packed record.
CString Valor(LONGLONG valor)
{
  CY cy{};
  cy.int64 = valor;
  return FormataValorDecimais(cy, 2);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPrevia, CDialog)
  ON_WM_GETMINMAXINFO()
  ON_WM_HELPINFO()
  ON_WM_NCCALCSIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_SINTETICA, OnSintetica)
  ON_BN_CLICKED(IDC_ANALITICA, OnAnalitica)
END_MESSAGE_MAP()

CDlgPrevia::CDlgPrevia(CWnd* pai) : CDialog(IDD, pai) {}

void CDlgPrevia::Inicializa(const char* empresa, unsigned short usuario, LONG sessao, unsigned short tipoOperacao)
{
  m_previa.Inicializa(empresa, usuario, sessao, tipoOperacao);
  m_tipoOperacao = tipoOperacao;
}

INT_PTR CDlgPrevia::MostraPrevia(unsigned short quantidade, const tagREG_BAIXAPS* baixas, int sintetica)
{
  m_sintetica = sintetica;
  m_previa.SetListaBaixas(quantidade, baixas);
  return DoModal();
}

void CDlgPrevia::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LISTA, m_lista);
}

BOOL CDlgPrevia::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  const int colunas = Pagamento() ? 8 : 7;
  for (int i = 0; i < colunas; ++i) {
    const ColunaPrevia& coluna = COLUNAS[i];
    const char* titulo = coluna.titulo != nullptr ? coluna.titulo : Pagamento() ? "Pagamento" : "Recebimento";
    m_lista.InsertColumn(i, titulo, coluna.formato, coluna.largura);
  }
  // The columns must exist before their order and widths can be restored. With seven columns the
  // span is 0, 1, 2, 5, 6, 3, 4, which names each of the columns 0 to 6 once, so the shortened
  // default order is still complete.
  LEIAUTE.Le(*this, m_lista, std::span(ORDEM_PADRAO, static_cast<std::size_t>(colunas)));
  return TRUE;
}

void CDlgPrevia::OnShowWindow(BOOL mostrando, UINT status)
{
  CDialog::OnShowWindow(mostrando, status);
  if (!mostrando || m_primeiraVez == 0) return;
  // Cleared before the view is produced, because the message box of OnAnalitica runs its own
  // message loop and a further show message must not start the view again.
  m_primeiraVez = 0;
  if (m_sintetica != 0)
    OnSintetica();
  else
    OnAnalitica();
}

void CDlgPrevia::OnSintetica()
{
  m_sintetica = 1;
  // Redrawing stays off while the rows are replaced; a return added before SetRedraw(TRUE) would
  // leave the list frozen.
  m_lista.SetRedraw(FALSE);
  m_lista.DeleteAllItems();
  m_previa.GeraPrevia(0);
  unsigned short quantidade = 0;
  REG_PREVIA* lancamentos = nullptr;
  m_previa.GetListaPrevia(quantidade, lancamentos);
  // The array belongs to this method, which frees it with delete[] on leaving.
  const std::unique_ptr<REG_PREVIA[]> posse(lancamentos);
  for (unsigned short i = 0; i < quantidade; ++i) {
    const REG_PREVIA& lancamento = lancamentos[i];
    const int item = m_lista.InsertItem(i, TextoDaLinha(lancamento.nomeBanco));
    char quantidadeBaixas[16];
    std::snprintf(quantidadeBaixas, sizeof quantidadeBaixas, "%d", static_cast<int>(lancamento.quantidadeBaixas));
    // Texts for column 1 onwards, in the order of COLUNAS: textos[0] goes to column 1, "Conta",
    // and textos[3], the sum of the settlements, to column 4.
    std::vector<CString> textos = {TextoDaLinha(lancamento.numeroConta), Valor(lancamento.saldoInicial.int64),
                                   quantidadeBaixas,         Valor(lancamento.valorBaixas.int64),
                                   Valor(lancamento.saldoAtual.int64), Valor(lancamento.limiteEspecial.int64)};
    if (Pagamento()) textos.push_back(Valor(lancamento.agendadoFuturo.int64));
    for (std::size_t coluna = 0; coluna < textos.size(); ++coluna)
      m_lista.SetItemText(item, static_cast<int>(coluna + 1), textos[coluna]);
  }
  m_lista.SetRedraw(TRUE);
}

void CDlgPrevia::OnAnalitica()
{
  m_sintetica = 0;
  AfxMessageBox(OPCAO_INDISPONIVEL);
}

void CDlgPrevia::OnGetMinMaxInfo(MINMAXINFO* limites)
{
  CDialog::OnGetMinMaxInfo(limites);
  LeiauteDialogoLista::LimitaTamanho(*limites);
}

void CDlgPrevia::OnNcCalcSize(BOOL calculaValidas, NCCALCSIZE_PARAMS* calculo)
{
  // This message also arrives while the window is being created, before the list is attached. The
  // layout needs the proposed rectangles, so it runs before the base call turns the first one into
  // the client area.
  if (calculaValidas && calculo != nullptr && m_lista.GetSafeHwnd() != nullptr) LEIAUTE.AcompanhaTamanho(*this, *calculo);
  CDialog::OnNcCalcSize(calculaValidas, calculo);
}

BOOL CDlgPrevia::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

void CDlgPrevia::OnDestroy()
{
  // The list and the other controls still exist at this point, so their places and column widths
  // can be read.
  LEIAUTE.Grava(*this, m_lista);
  m_primeiraVez = 1;
  CDialog::OnDestroy();
}
