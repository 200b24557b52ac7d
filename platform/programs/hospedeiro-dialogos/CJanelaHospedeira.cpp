/*
 * Keeps a log of the messages the main window receives and runs child panels as if they were
 * modal. Each message is logged, then offered to a registered answer, then to the panel being run,
 * and last to the base class. Conduz sets the panel that OK and Cancel commands apply to, and its
 * modal loop ends when such a command arrives. The window's size follows the tab control, so
 * adding a panel or the buttons lays it out again.
 */
#include "CJanelaHospedeira.h"

#include <mutex>
#include <utility>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CoresSistema.h"
#include "mfc/RoteiroUsuario.h"
#include "mfc/Tela.h"

namespace {

constexpr char CLASSE_PRINCIPAL[] = "AfxFrameOrView";
// The tab control's distance from the window's client edges.
constexpr LONG MARGEM = 7;
// The tab control before any panel asks for more room.
constexpr LONG LARGURA_ABAS_INICIAL = 320;
constexpr LONG ALTURA_ABAS_INICIAL = 200;
// The OK and Cancel buttons under the tab control.
constexpr LONG LARGURA_BOTAO = 75;
constexpr LONG ALTURA_BOTAO = 23;

// Walks up the parents from the window itself, so a window counts as inside itself; a null window
// is inside nothing.
bool Dentro(HWND janela, HWND ancestral)
{
  for (HWND atual = janela; atual != nullptr; atual = PaiDe(atual))
    if (atual == ancestral) return true;
  return false;
}

}  // namespace

CJanelaHospedeira::~CJanelaHospedeira()
{
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CJanelaHospedeira::Cria(LPCSTR titulo)
{
  static std::once_flag registrada;
  // The class is registered once per process, however many of these windows are made.
  std::call_once(registrada, [] { RegistraClasseJanela({CLASSE_PRINCIPAL, nullptr, nullptr}); });
  const CRect retangulo(0, 0, LARGURA_ABAS_INICIAL + 2 * MARGEM, ALTURA_ABAS_INICIAL + 2 * MARGEM);
  if (!CreateEx(0, CLASSE_PRINCIPAL, titulo, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, retangulo, nullptr, 0))
    return FALSE;
  if (!m_abas.Cria(*this, CRect(MARGEM, MARGEM, MARGEM + LARGURA_ABAS_INICIAL, MARGEM + ALTURA_ABAS_INICIAL), ID_ABAS_HOSPEDEIRO)) {
    DestroyWindow();
    return FALSE;
  }
  // The first size left no room for caption and borders; this adds them.
  AcomodaAbas();
  return TRUE;
}

// A second answer for the same message replaces the first.
void CJanelaHospedeira::Responde(UINT mensagem, Resposta resposta) { m_respostas[mensagem] = std::move(resposta); }

std::vector<MensagemRecebida> CJanelaHospedeira::Recebidas(UINT mensagem) const
{
  std::vector<MensagemRecebida> dessa;
  for (const MensagemRecebida& recebida : m_recebidas)
    if (recebida.mensagem == mensagem) dessa.push_back(recebida);
  return dessa;
}

BOOL CJanelaHospedeira::IncluiPainel(CDialog& painel, UINT idModelo, LPCSTR titulo)
{
  if (m_hWnd == nullptr || !painel.Create(idModelo, &m_abas.Controle())) return FALSE;
  // A template without the child style gets the tab control as owner at most, not as parent, and
  // could not serve as a page.
  if (PaiDe(painel.m_hWnd) != m_abas.Controle().m_hWnd) {
    painel.DestroyWindow();
    return FALSE;
  }
  if (m_abas.Inclui(painel, titulo) < 0) {
    painel.DestroyWindow();
    return FALSE;
  }
  AcomodaAbas();
  return TRUE;
}

BOOL CJanelaHospedeira::IncluiBotoes()
{
  // Refused when the OK button already exists, so the pair is not made twice.
  if (m_hWnd == nullptr || m_ok.m_hWnd != nullptr) return FALSE;
  constexpr DWORD BOTAO = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  const CRect vazio(0, 0, LARGURA_BOTAO, ALTURA_BOTAO);
  if (!m_ok.Create("Button", "OK", BOTAO | BS_DEFPUSHBUTTON, vazio, this, IDOK) ||
      !m_cancelar.Create("Button", "Cancelar", BOTAO | BS_PUSHBUTTON, vazio, this, IDCANCEL))
    return FALSE;
  AcomodaAbas();
  return TRUE;
}

INT_PTR CJanelaHospedeira::Conduz(CDialog& painel)
{
  const int indice = m_abas.IndiceDe(painel);
  if (indice < 0 || painel.m_hWnd == nullptr) return -1;
  m_abas.Seleciona(indice);
  // The handle is kept apart because the panel may destroy itself during the run; the steps after
  // the loop rely on this copy.
  const HWND janela = painel.m_hWnd;
  // Focus already inside the panel stays where it is; otherwise it goes to the first tab stop.
  if (!Dentro(FocoAtual(), janela))
    if (CWnd* primeiro = painel.GetNextDlgTabItem(nullptr)) painel.GotoDlgCtrl(primeiro);
  // The previous panel is restored after the loop, so a run started from within another gives
  // control back to the outer one.
  CDialog* const anterior = std::exchange(m_conduzido, &painel);
  AssociaRoteiro(painel, painel.m_nIDTemplate);
  const int resultado = painel.RunModalLoop();
  DesassociaRoteiro(janela);
  m_conduzido = anterior;
  // A panel that destroyed itself has no result of this run.
  return JanelaExiste(janela) ? resultado : -1;
}

void CJanelaHospedeira::Bombeia()
{
  MSG msg;
  // Returns once the queue is empty; keyboard and dialog handling get each message before it is
  // dispatched.
  while (PegaMensagem(msg))
    if (!AfxPreTranslateMessage(&msg, m_hWnd)) DispatchMessage(msg);
}

LRESULT CJanelaHospedeira::WindowProc(UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  // Logged before any handling, so messages that arrive while this one is being handled come after
  // it in the log.
  m_recebidas.push_back({mensagem, wParam, lParam});
  // A registered answer comes first: one given for WM_COMMAND also keeps OK and Cancel from ending
  // the panel's run here.
  if (const auto resposta = m_respostas.find(mensagem); resposta != m_respostas.end())
    return resposta->second(wParam, lParam);
  if (mensagem == WM_COMMAND && TrataCodigoDoPainel(wParam)) return 0;
  return CWnd::WindowProc(mensagem, wParam, lParam);
}

BOOL CJanelaHospedeira::TrataCodigoDoPainel(WPARAM wParam)
{
  const UINT id = LOWORD(wParam);
  // BN_CLICKED is zero, so a bare command whose wParam is just IDOK passes like a real button
  // click.
  if (m_conduzido == nullptr || HIWORD(wParam) != BN_CLICKED || (id != IDOK && id != IDCANCEL)) return FALSE;
  // Conduz gets this id as the result of RunModalLoop.
  m_conduzido->EndModalLoop(static_cast<int>(id));
  return TRUE;
}

bool CJanelaHospedeira::DesenhaConteudo(Tela& tela, const CRect& cliente)
{
  tela.PreencheRetangulo(cliente, GetSysColor(COLOR_BTNFACE));
  return true;
}

// Works outwards from the tab control. With its initial rectangle, (7, 7) to (327, 207), the
// client area becomes 334 by 214. With buttons, their top is at 214, OK starts at 170 and Cancel
// at 252, and the client height becomes 244.
void CJanelaHospedeira::AcomodaAbas()
{
  CRect abas;
  m_abas.Controle().GetWindowRect(&abas);
  ScreenToClient(&abas);
  CRect janela;
  GetWindowRect(&janela);
  CRect cliente;
  GetClientRect(&cliente);
  LONG fundo = abas.bottom;
  if (m_ok.m_hWnd != nullptr) {
    const LONG topo = abas.bottom + MARGEM;
    m_cancelar.MoveWindow(abas.right - LARGURA_BOTAO, topo, LARGURA_BOTAO, ALTURA_BOTAO);
    m_ok.MoveWindow(abas.right - 2 * LARGURA_BOTAO - MARGEM, topo, LARGURA_BOTAO, ALTURA_BOTAO);
    fundo = topo + ALTURA_BOTAO;
  }
  // Window size minus client size is the frame and caption, added back because MoveWindow takes
  // the outer size.
  const LONG largura = abas.right + MARGEM + janela.Width() - cliente.Width();
  const LONG altura = fundo + MARGEM + janela.Height() - cliente.Height();
  if (largura != janela.Width() || altura != janela.Height()) MoveWindow(janela.left, janela.top, largura, altura);
}
