/*
 * Spreads one amount over a list of advances. OnInitDialog loads two parallel vectors, entries and
 * balances, and adds a third with the amount marked on each; the list row number is the index into
 * all three. Selecting a row stores that index and proposes an amount, OnMarcar sets or clears the
 * mark, and OnOK turns the marked rows into lines kept for GetEstorno. Inicializa, SetCFRT and
 * SetValorEstorno must run before DoModal, since OnInitDialog reads what they store.
 */
#include "ui/titles/DlgEstorno.h"

#include <algorithm>
#include <cstring>

#include "ferulon/InicializaFerulon.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "pelmora/QVTrataErro.h"
#include "ui/controls/CamposCompensacao.h"
#include "ui/titles/MensagensTitulos.h"

namespace {

constexpr DWORD SEVERIDADE_LEITURA = 201;

struct ColunaLista {
  const char* titulo;
  int formato;
  int largura;
};
constexpr ColunaLista COLUNAS[] = {
    {"Adiantamento", LVCFMT_CENTER, 80}, {"No. Docto.", LVCFMT_RIGHT, 70}, {"Emissão", LVCFMT_CENTER, 60},
    {"Valor", LVCFMT_RIGHT, 80},         {"Valor a Estornar", LVCFMT_RIGHT, 100},
    {"Marcado", LVCFMT_RIGHT, 80},       {"Histórico", LVCFMT_LEFT, 200},
};
// Zero-based position of "Marcado" in COLUNAS. Reordering that table means changing this value and
// the literal column numbers in PreencheLista.
enum ColunaEstorno { COLUNA_MARCADO = 5 };

// Stops at N when the text fills the whole field without a terminator, so nothing past the field
// is read.
template <std::size_t N>
CString TextoCampo(const char (&campo)[N])
{
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

CString SemRetornos(CString texto)
{
  texto.Remove('\r');
  return texto;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgEstorno, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGING, IDC_LISTA, OnItemchangingListaAdto)
  ON_BN_CLICKED(IDC_MARCAR, OnMarcar)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgEstorno::CDlgEstorno(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

CDlgEstorno::~CDlgEstorno() = default;

void CDlgEstorno::Inicializa(CString empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_holder.Inicializa(empresa, usuario, sessao);
  m_holder.SetPonteiroRecPag(nullptr);
  m_holder.SetPonteiroTesouraria(nullptr);
  m_dados.Inicializa(empresa, usuario, sessao);
}

void CDlgEstorno::GetEstorno(WORD& quantidade, tagREG_ADIANTAMENTO_TESPS*& linhas)
{
  quantidade = static_cast<WORD>(m_estornos.size());
  if (quantidade != 0) {
    linhas = new tagREG_ADIANTAMENTO_TESPS[quantidade];
    std::copy(m_estornos.begin(), m_estornos.end(), linhas);
  }
  m_estornos.clear();
}

void CDlgEstorno::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SALDO_ADIANTAMENTOS, m_saldo);
  DDX_Control(pDX, IDC_LISTA, m_lista);
  DDX_Control(pDX, IDC_VALOR_ESTORNO, m_campoEstorno);
  DDX_Control(pDX, IDC_TOTAL_MARCADO, m_totalMarcado);
  DDX_Control(pDX, IDC_VALOR_A_ESTORNAR, m_valor);
}

BOOL CDlgEstorno::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int i = 0; i < static_cast<int>(std::size(COLUNAS)); ++i)
    m_lista.InsertColumn(i, COLUNAS[i].titulo, COLUNAS[i].formato, COLUNAS[i].largura);
  SetDlgItemText(IDC_CFRT, TextoCampo(m_cfrt.codigoTexto) + " - " + TextoCampo(m_cfrt.nome) + " - " +
                               TextoCampo(m_cfrt.documento));
  m_campoEstorno.SetValor(m_valorEstorno);
  m_totalMarcado.SetValor(CY{});

  if (const HRESULT lido = m_holder.LeAdiantamentos(m_cfrt.numeroConta, 0, m_lancamentos, m_adiantamentos);
      FAILED(lido))
    QVTrataErro2(lido, 0, SEVERIDADE_LEITURA, m_empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
  // The two reads are paired by index, so both are cut to the shorter length: 5 entries with 4
  // balances leave 4 rows. An index valid in one vector is then valid in the others, also after a
  // failed read.
  m_lancamentos.resize(std::min(m_lancamentos.size(), m_adiantamentos.size()));
  m_adiantamentos.resize(m_lancamentos.size());
  m_marcados.assign(m_lancamentos.size(), CY{});
  CY saldo{};
  if (const HRESULT lido = m_holder.GetSaldoAdiantamentos(m_cfrt.numeroConta, &saldo); FAILED(lido))
    QVTrataErro2(lido, 0, SEVERIDADE_LEITURA, m_empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
  m_saldo.SetValor(saldo);
  PreencheLista();
  // While this is -1 OnMarcar does nothing, so the user has to select a row first.
  m_selecionado = -1;
  return TRUE;
}

void CDlgEstorno::PreencheLista()
{
  m_lista.DeleteAllItems();
  for (std::size_t i = 0; i < m_lancamentos.size(); ++i) {
    const tagREG_TESOURARIAPS& lancamento = m_lancamentos[i];
    const int item = m_lista.InsertItem(static_cast<int>(i),
                                        FormataCodigoMensal(MontaCodigoMensal(DataParaMesAno(lancamento.dataLancamento),
                                                                              static_cast<DWORD>(lancamento.numero))));
    m_lista.SetItemText(item, 1, TextoCampo(lancamento.numeroDocumento));
    m_lista.SetItemText(item, 2, DataCurta(lancamento.dataLancamento));
    m_lista.SetItemText(item, 3, FormataValor(CyDe(lancamento.valor.int64)));
    m_lista.SetItemText(item, 4, FormataValor(CyDe(m_adiantamentos[i].saldo.int64)));
    m_lista.SetItemText(item, COLUNA_MARCADO, "0,00");
    m_lista.SetItemText(item, 6, HistoricoDoLancamento(lancamento));
    // The item data is the row's mark flag: 0 unmarked, 1 marked. OnItemchangingListaAdto picks
    // the button caption from it and OnOK picks the rows to reverse.
    m_lista.SetItemData(item, 0);
  }
}

// The entry's own complement is the fallback. It is returned alone when the entry has history code
// 0 or the model cannot be read; otherwise it is merged into the model's text.
CString CDlgEstorno::HistoricoDoLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  CString complemento;
  m_holder.GetHistorico(false, lancamento.numero, DataParaMesAno(lancamento.dataLancamento), &complemento);
  REG_HISTORICO historico{};
  if (lancamento.historico == 0 || FAILED(m_dados.LeHistorico(lancamento.historico, &historico)))
    return SemRetornos(complemento);
  const CString modelo(historico.modelo, static_cast<int>(strnlen(historico.modelo, sizeof historico.modelo)));
  return SemRetornos(MontaHistorico(modelo, complemento, nullptr, nullptr, nullptr, nullptr));
}

// Summed again from m_marcados on each call, so there is no running total to keep in step when a
// mark changes.
CY CDlgEstorno::TotalMarcado() const
{
  LONGLONG total = 0;
  for (const CY& marcado : m_marcados) total += marcado.int64;
  return CyDe(total);
}

// CY counts ten-thousandths in its int64, so the subtraction is exact. With 100,00 to reverse and
// 30,00 and 50,00 marked, 1000000 - 800000 gives 200000, which is 20,00.
CY CDlgEstorno::Restante() const { return CyDe(m_valorEstorno.int64 - TotalMarcado().int64); }

// The button's caption decides what the next click does, so it has to be set from the two TEXTO
// constants; another wording would be taken as "Marcar".
bool CDlgEstorno::BotaoDesmarca() const
{
  CString texto;
  GetDlgItem(IDC_MARCAR)->GetWindowText(texto);
  return texto == TEXTO_DESMARCAR;
}

// LVN_ITEMCHANGING comes before the change takes place, and a FALSE result lets it go ahead.
void CDlgEstorno::OnItemchangingListaAdto(NMHDR* aviso, LRESULT* resultado)
{
  *resultado = FALSE;
  const auto* mudanca = reinterpret_cast<const NMLISTVIEW*>(aviso);
  constexpr UINT ESCOLHIDA = LVIS_SELECTED | LVIS_FOCUSED;
  // Reacts just to a new state of exactly selected plus focused. Other changes, such as a row
  // losing its selection, leave m_selecionado as it was, so the choice survives a move to the
  // amount field.
  if (mudanca->uNewState != ESCOLHIDA || mudanca->iItem < 0 ||
      static_cast<std::size_t>(mudanca->iItem) >= m_adiantamentos.size())
    return;
  m_selecionado = mudanca->iItem;
  const std::size_t indice = static_cast<std::size_t>(m_selecionado);
  const LONGLONG reversivel = m_adiantamentos[indice].saldo.int64;
  // With 200,00 still to mark and a balance of 80,00 this proposes 80,00; with 50,00 to mark it
  // proposes 50,00. Once everything is marked it proposes 0,00, which passes both limits in
  // OnMarcar and so still lets a mark be cleared.
  m_valor.SetValor(CyDe(std::min(Restante().int64, reversivel)));
  SetDlgItemText(IDC_MARCAR, m_lista.GetItemData(m_selecionado) == 1 ? TEXTO_DESMARCAR : TEXTO_MARCAR);
}

void CDlgEstorno::OnMarcar()
{
  if (m_selecionado < 0 || static_cast<std::size_t>(m_selecionado) >= m_adiantamentos.size()) return;
  const std::size_t indice = static_cast<std::size_t>(m_selecionado);
  const CY valor = m_valor.GetValor();
  if (valor.int64 > Restante().int64) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_ACIMA_DO_RESTANTE, TEXTO_2197);
    return;
  }
  if (valor.int64 > m_adiantamentos[indice].saldo.int64) return;
  CY& marcado = m_marcados[indice];
  if (BotaoDesmarca()) {
    marcado = CY{};
    SetDlgItemText(IDC_MARCAR, TEXTO_MARCAR);
    m_lista.SetItemData(m_selecionado, 0);
  } else {
    marcado = valor;
    // A mark of 0,00 leaves the flag at 0, so OnOK builds no line for it.
    m_lista.SetItemData(m_selecionado, valor.int64 > 0 ? 1 : 0);
    m_valor.SetValor(CY{});
  }
  m_lista.SetItemText(m_selecionado, COLUNA_MARCADO, FormataValor(marcado));
  m_totalMarcado.SetValor(TotalMarcado());
  // The caption and the proposed amount belonged to the row as it was before the click. Dropping
  // the selection keeps another click from acting on them until a row is selected again.
  m_selecionado = -1;
}

void CDlgEstorno::OnOK()
{
  // Cleared before the check, so a refused OK leaves no lines from an earlier showing.
  m_estornos.clear();
  if (TotalMarcado().int64 != m_valorEstorno.int64) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_TOTAL_DIFERENTE, TEXTO_2276);
    return;
  }
  // The lines are built before CDialog::OnOK, while the list still exists to give its flags.
  for (std::size_t i = 0; i < m_marcados.size(); ++i) {
    if (m_lista.GetItemData(static_cast<int>(i)) != 1) continue;
    tagREG_ADIANTAMENTO_TESPS linha{};
    linha.valor.int64 = m_marcados[i].int64;
    linha.numero = m_lancamentos[i].numero;
    linha.mesAno = DataParaMesAno(m_lancamentos[i].dataLancamento);
    m_estornos.push_back(linha);
  }
  CDialog::OnOK();
}

BOOL CDlgEstorno::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

// Drops the working vectors but not m_estornos, which the caller fetches after the window is gone.
void CDlgEstorno::PostNcDestroy()
{
  m_lancamentos.clear();
  m_adiantamentos.clear();
  m_marcados.clear();
  CDialog::PostNcDestroy();
}
