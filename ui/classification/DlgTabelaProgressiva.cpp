/*
 * Reads a company's progressive tax table from the server, lets the user edit it in a list and
 * some fields, and writes it back whole. MostraTabela drives it: it connects, copies the stored
 * records into m_faixas, runs the dialog and sends m_faixas back on OK. The button handlers change
 * that vector alone, after Consiste accepts the typed bracket, and then rebuild the list from it.
 * Row number and vector index are the same, which is what lets m_selecionada, set when a row is
 * selected, address the bracket to alter or remove.
 */
#include "ui/classification/DlgTabelaProgressiva.h"

#include <cstring>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/CInterfacePtr.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/ui/Ajuda.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CDataExchange.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "suite/pelmora/QVTrataErro.h"
#include "win32/MessageBox.h"

namespace {

constexpr char TITULO_PRODUTO[] = "Sarvo Financeiro";

struct Coluna {
  const char* titulo;
  int formato;
};
// The order is tied to PreencheLista, which writes the two dates to columns 0 and 1 and the five
// amounts from column 2 on. A column moved here must move there too.
constexpr Coluna COLUNAS[] = {
    {"Início", LVCFMT_CENTER},       {"Fim", LVCFMT_CENTER},          {"Valor Inicial", LVCFMT_RIGHT},
    {"Valor Final", LVCFMT_RIGHT},   {"Alíquota (%)", LVCFMT_RIGHT},  {"Parc. a Deduzir", LVCFMT_RIGHT},
    {"Ded. por Dependente", LVCFMT_RIGHT},
};
constexpr int LARGURA_COLUNA = 60;

CString TextoData(WORD data)
{
  char texto[16] = {};
  DataParaString(data, texto, FALSE);
  return texto;
}

using Servidor = CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag>;

// Reports a failed call of the server as the editor's.
void Relata(HRESULT resultado, DWORD numero, const char* empresa, int linha)
{
  QVTrataErro2(resultado, numero, CDlgTabelaProgressiva::SEVERIDADE, empresa, CDlgTabelaProgressiva::FONTE, linha,
               __DATE__ " " __TIME__);
}

}  // namespace

// Nenhum gives an empty text. The negative-amount text carries no number, as that problem has no
// module message.
CString TextoProblemaFaixa(ProblemaFaixa problema)
{
  CString texto;
  switch (problema) {
    case ProblemaFaixa::Nenhum: break;
    case ProblemaFaixa::ValorNegativo: texto = "Os valores e a alíquota da faixa não podem ser negativos."; break;
    case ProblemaFaixa::ValorFinalMenor: texto = "O valor final é menor que o valor inicial. (ZR 1054)"; break;
    case ProblemaFaixa::FimAntesDoInicio: texto = "O fim da vigência é anterior ao início. (ZR 1056)"; break;
    case ProblemaFaixa::AliquotaAcimaDe100: texto = "A alíquota não pode passar de 100,00%. (ZR 2263)"; break;
    case ProblemaFaixa::Sobreposta:
      texto = "A faixa se sobrepõe a outra faixa da tabela no mesmo período. (ZR 2264)";
      break;
  }
  return texto;
}

BEGIN_MESSAGE_MAP(CDlgTabelaProgressiva, CDialog)
  ON_BN_CLICKED(IDC_ADICIONAR, OnAdicionar)
  ON_BN_CLICKED(IDC_ALTERAR, OnAlterar)
  ON_BN_CLICKED(IDC_REMOVER, OnRemover)
  ON_NOTIFY(LVN_ITEMCHANGING, IDC_LISTA, OnItemchangingLista)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgTabelaProgressiva::CDlgTabelaProgressiva(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

// Each server step runs only if the one before succeeded, so hr holds the first failure and it is
// reported once. A cancel and a failed write both leave the edits in m_faixas; the next call
// clears them before loading.
int CDlgTabelaProgressiva::MostraTabela(REG_INICIALIZA_PS sessao)
{
  const char* const empresa = sessao.empresa;
  Servidor servidor;
  HRESULT hr = servidor.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (FAILED(hr)) {
    Relata(hr, ERRO_CRIACAO, empresa, 256);
  } else {
    const BstrPtr codigo(ConverteParaBSTR(empresa));
    hr = servidor->Inicializa(codigo.get(), sessao.usuario, sessao.sessao);
    if (FAILED(hr)) Relata(hr, ERRO_INICIALIZACAO, empresa, 262);
  }
  // Stays null when the connection failed, so the copy and the release below are skipped.
  BLOCO_LISTA<tagREG_TABELA_PROGRESSIVAPS>* bloco = nullptr;
  if (SUCCEEDED(hr)) {
    hr = servidor->BuscaTabelaProgressiva(&bloco);
    if (FAILED(hr)) Relata(hr, ERRO_LEITURA, empresa, 267);
  }
  m_faixas.clear();
  // Tests the pointer rather than hr, so a block handed over by a failing call is freed too. The
  // records are copied into m_faixas first because the memory goes away here; the inner array is
  // released before the block that points to it.
  if (bloco != nullptr) {
    if (const tagREG_TABELA_PROGRESSIVAPS* lidas = bloco->itens.Resolve())
      for (WORD i = 0; i < bloco->quantidade; ++i) m_faixas.push_back(FaixaIRRF(lidas[i]));
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  if (FAILED(hr)) {
    // Confirming an empty editor would write it over the stored table.
    MessageBoxA(nullptr, "Não foi possível ler a tabela progressiva. Nada foi alterado.", TITULO_PRODUTO,
                MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }

  // Until OK the server has seen no change: the handlers work on m_faixas in memory.
  if (DoModal() != IDOK) return 0;
  std::vector<tagREG_TABELA_PROGRESSIVAPS> gravadas;
  // Converts each bracket back to the server's record. The call replaces the table as a whole, so
  // unchanged brackets are sent as well, and removing them all sends a count of 0.
  for (const REG_FAIXA_IRRF& faixa : m_faixas) gravadas.push_back(RegistroFaixa(faixa));
  hr = servidor->GravaTabelaProgressiva(static_cast<WORD>(gravadas.size()), gravadas.data());
  if (FAILED(hr)) {
    Relata(hr, ERRO_GRAVACAO, empresa, 285);
    return 0;
  }
  return 1;
}

void CDlgTabelaProgressiva::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LISTA, m_lista);
  DDX_Control(pDX, IDC_INICIO, m_inicio);
  DDX_Control(pDX, IDC_FIM, m_fim);
  DDX_Control(pDX, IDC_VALOR_DE, m_valorDe);
  DDX_Control(pDX, IDC_VALOR_ATE, m_valorAte);
  DDX_Control(pDX, IDC_PARCELA, m_parcela);
  DDX_Control(pDX, IDC_ALIQUOTA, m_aliquota);
  DDX_Control(pDX, IDC_DEPENDENTE, m_dependente);
}

// The base call comes first because it runs DoDataExchange, which attaches the control members to
// their windows; the settings below need those windows.
BOOL CDlgTabelaProgressiva::OnInitDialog()
{
  CDialog::OnInitDialog();
  for (CQVEditValor* valor : {&m_valorDe, &m_valorAte, &m_parcela}) {
    valor->SetInteiros(8);
    valor->SetDecimais(2);
  }
  // Three integer digits: 100,00 is a rate the table may hold.
  m_aliquota.SetInteiros(3);
  m_aliquota.SetDecimais(2);
  m_dependente.SetDecimais(2);
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int i = 0; i < static_cast<int>(std::size(COLUNAS)); ++i)
    m_lista.InsertColumn(i, COLUNAS[i].titulo, COLUNAS[i].formato, LARGURA_COLUNA);
  PreencheLista();
  LimpaCampos();
  return TRUE;
}

// Altering and removing need a selected row, so both buttons follow the selection: off after each
// rebuild of the list, on when a row is picked.
void CDlgTabelaProgressiva::HabilitaSelecao(BOOL habilita)
{
  GetDlgItem(IDC_ALTERAR)->EnableWindow(habilita);
  GetDlgItem(IDC_REMOVER)->EnableWindow(habilita);
}

// Sorts the vector itself, not just the view, and appends the rows in that order, so row i shows
// m_faixas[i]. Call it after every change to m_faixas, or the selection would address the wrong
// bracket.
void CDlgTabelaProgressiva::PreencheLista()
{
  m_lista.DeleteAllItems();
  // The index must be dropped before sorting, since the bracket it named may move to another
  // position.
  m_selecionada = -1;
  HabilitaSelecao(FALSE);
  OrdenaFaixas(m_faixas);
  for (const REG_FAIXA_IRRF& faixa : m_faixas) {
    const int item = m_lista.InsertItem(m_lista.GetItemCount(), TextoData(faixa.inicio));
    m_lista.SetItemText(item, 1, TextoData(faixa.fim));
    // Same order as the titles from column 2 on, hence the i + 2 below.
    const CY valores[] = {faixa.valorDe, faixa.valorAte, faixa.aliquota, faixa.parcelaDeduzir, faixa.deducaoDependente};
    for (int i = 0; i < static_cast<int>(std::size(valores)); ++i)
      m_lista.SetItemText(item, i + 2, FormataValorDecimais(valores[i], 2));
  }
}

void CDlgTabelaProgressiva::LimpaCampos() { MostraFaixa(REG_FAIXA_IRRF{}); }

// The counterpart of LeCampos: a field added to the bracket has to be handled in both, or altering
// a row would lose it.
void CDlgTabelaProgressiva::MostraFaixa(const REG_FAIXA_IRRF& faixa)
{
  m_inicio.SetData(faixa.inicio);
  m_fim.SetData(faixa.fim);
  m_valorDe.SetValor(faixa.valorDe);
  m_valorAte.SetValor(faixa.valorAte);
  m_aliquota.SetValor(faixa.aliquota);
  m_parcela.SetValor(faixa.parcelaDeduzir);
  m_dependente.SetValor(faixa.deducaoDependente);
}

REG_FAIXA_IRRF CDlgTabelaProgressiva::LeCampos() const
{
  // Zeroed first because reservado has no control; a new bracket keeps it at 0 and OnAlterar
  // restores it.
  REG_FAIXA_IRRF faixa{};
  faixa.inicio = m_inicio.GetDataComoNumero();
  faixa.fim = m_fim.GetDataComoNumero();
  faixa.valorDe = m_valorDe.GetValor();
  faixa.valorAte = m_valorAte.GetValor();
  faixa.aliquota = m_aliquota.GetValor();
  faixa.parcelaDeduzir = m_parcela.GetValor();
  faixa.deducaoDependente = m_dependente.GetValor();
  return faixa;
}

bool CDlgTabelaProgressiva::Consiste(const REG_FAIXA_IRRF& faixa, int alterada)
{
  const ProblemaFaixa problema = ConsisteFaixa(faixa, m_faixas, alterada);
  if (problema == ProblemaFaixa::Nenhum) return true;
  MessageBoxA(m_hWnd, TextoProblemaFaixa(problema), TITULO_PRODUTO, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void CDlgTabelaProgressiva::OnAdicionar()
{
  const REG_FAIXA_IRRF faixa = LeCampos();
  // With -1 no bracket is left out, so the new one is compared with the whole table. On refusal
  // the typed values stay in the fields for correction.
  if (!Consiste(faixa, -1)) return;
  m_faixas.push_back(faixa);
  PreencheLista();
  LimpaCampos();
}

void CDlgTabelaProgressiva::OnAlterar()
{
  if (m_selecionada < 0 || m_selecionada >= static_cast<int>(m_faixas.size())) return;
  REG_FAIXA_IRRF faixa = LeCampos();
  // Passing the selected index keeps the bracket from being refused for overlapping its own former
  // values.
  if (!Consiste(faixa, m_selecionada)) return;
  // The fields do not show reservado, so it is carried over from the bracket being replaced.
  faixa.reservado = m_faixas[static_cast<std::size_t>(m_selecionada)].reservado;
  m_faixas[static_cast<std::size_t>(m_selecionada)] = faixa;
  PreencheLista();
  LimpaCampos();
}

void CDlgTabelaProgressiva::OnRemover()
{
  if (m_selecionada < 0 || m_selecionada >= static_cast<int>(m_faixas.size())) return;
  m_faixas.erase(m_faixas.begin() + m_selecionada);
  PreencheLista();
  LimpaCampos();
}

// Runs before the list applies a change of item state, and copies the row being selected into the
// fields.
void CDlgTabelaProgressiva::OnItemchangingLista(NMHDR* aviso, LRESULT* resultado)
{
  const auto* lista = reinterpret_cast<const NMLISTVIEW*>(aviso);
  *resultado = 0;
  // One click can raise several notifications, for the row losing the selection and the one
  // gaining it. Requiring both bits in the new state ignores the losing row and partial changes.
  const UINT selecionadaEFocada = LVIS_SELECTED | LVIS_FOCUSED;
  if ((lista->uChanged & LVIF_STATE) == 0 || (lista->uNewState & selecionadaEFocada) != selecionadaEFocada) return;
  // The index can be -1 when a notification does not concern a single row.
  if (lista->iItem < 0 || lista->iItem >= static_cast<int>(m_faixas.size())) return;
  m_selecionada = lista->iItem;
  MostraFaixa(m_faixas[static_cast<std::size_t>(m_selecionada)]);
  HabilitaSelecao(TRUE);
}

BOOL CDlgTabelaProgressiva::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
