/*
 * Turns an account choice into a delayed treasury lookup on a worker thread and shows the answer.
 * SetConta cancels the current run and restarts the timer; OnTimer collects ended workers and
 * starts a new one; ThreadSaldo asks the server and sends the balance to OnAtualizaSaldo on the
 * window's thread. The field and its runs share a Registro, whose mutex guards the active worker.
 * Cancelling clears both that registration and the run's valida flag, so a late result is stopped
 * before or after it is sent.
 */
#include "ui/controls/CSaldoEdit.h"

#include <atomic>
#include <utility>

#include "com/BstrPtr.h"
#include "framework/Arredondamento.h"
#include "framework/CInterfacePtr.h"
#include "framework/DataHoraAtual.h"
#include "framework/Formatacao.h"
#include "sendavio/QVTraceNulo.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"

namespace {

constexpr std::size_t MAXIMO_EMPRESA = 32;

using Tesouraria = CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria>;

}  // namespace

// The active worker, shared by the field and its runs.
struct CSaldoEdit::Registro {
  mutable std::mutex trava;
  // Not owned: the thread object belongs to m_trabalhadores. Null means that no run may deliver a
  // result.
  CWinThread* ativa = nullptr;
};

// What one run needs: its own copies, so it never reads the field.
struct CSaldoEdit::Execucao {
  HWND janela = nullptr;
  std::string empresa;
  WORD usuario = 0;
  LONG sessao = 0;
  WORD conta = 0;
  std::shared_ptr<Registro> registro;
  // Cleared by the field's thread and read by the worker, hence atomic; a cancelled run is never
  // made valid again.
  std::atomic<LONG> valida{1};
  std::atomic<bool> terminou{false};
};

BEGIN_MESSAGE_MAP(CSaldoEdit, CQVEditValor)
  ON_WM_TIMER()
  ON_MESSAGE(CSaldoEdit::WM_ATUALIZA_SALDO, OnAtualizaSaldo)
END_MESSAGE_MAP()

CSaldoEdit::CSaldoEdit() : m_registro(std::make_shared<Registro>()) {}

CSaldoEdit::~CSaldoEdit()
{
  CancelaAtiva();
  // CancelaAtiva reaches only the registered run; this covers the other workers still held.
  for (const Trabalhador& trabalhador : m_trabalhadores) trabalhador.execucao->valida = 0;
  // A worker waiting on its send is answered when the window goes.
  if (m_hWnd != nullptr) DestroyWindow();
  // Waiting before the window is destroyed could block both threads, the worker in SendMessage and
  // this one in the wait.
  RecolheTrabalhadores(true);
}

BOOL CSaldoEdit::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_empresa = std::string(empresa != nullptr ? empresa : "").substr(0, MAXIMO_EMPRESA);
  m_usuario = usuario;
  m_sessao = sessao;
  return TRUE;
}

BOOL CSaldoEdit::SetConta(WORD conta)
{
  QVTraceNulo("SetConta( %d )\n", conta);
  KillTimer(ID_TIMER_CONTA);
  CancelaAtiva();
  SetValor(static_cast<WORD>(0));
  // Written after SetValor so that the placeholder, not the zero, is what stays visible.
  SetWindowText(TEXTO_AGUARDANDO);
  // When nothing is scheduled m_contaAtual keeps the earlier account; a late result for it is
  // still dropped because the registration is now null.
  if (conta != 0 && !m_empresa.empty() && m_usuario != 0) {
    m_contaAtual = conta;
    SetTimer(ID_TIMER_CONTA, ESPERA_CONTA_MS, nullptr);
  }
  return TRUE;
}

void CSaldoEdit::_SetThreadAtiva(CWinThread* thread)
{
  const std::lock_guard<std::mutex> trava(m_registro->trava);
  m_registro->ativa = thread;
}

CWinThread* CSaldoEdit::_GetThreadAtiva() const
{
  const std::lock_guard<std::mutex> trava(m_registro->trava);
  return m_registro->ativa;
}

void CSaldoEdit::CancelaAtiva()
{
  // The lock covers the flag and the registration together. m_trabalhadores itself needs none, as
  // ThreadSaldo never touches it.
  const std::lock_guard<std::mutex> trava(m_registro->trava);
  if (m_registro->ativa == nullptr) return;
  for (const Trabalhador& trabalhador : m_trabalhadores)
    if (trabalhador.thread.get() == m_registro->ativa) trabalhador.execucao->valida = 0;
  m_registro->ativa = nullptr;
}

void CSaldoEdit::OnTimer(UINT_PTR id)
{
  if (id == ID_TIMER_CONTA) {
    // A window timer repeats until killed, so this makes it fire once per SetConta.
    KillTimer(ID_TIMER_CONTA);
    RecolheTrabalhadores(false);
    IniciaExecucao();
  }
  CQVEditValor::OnTimer(id);
}

void CSaldoEdit::IniciaExecucao()
{
  auto execucao = std::make_shared<Execucao>();
  execucao->janela = m_hWnd;
  execucao->empresa = m_empresa;
  execucao->usuario = m_usuario;
  execucao->sessao = m_sessao;
  execucao->conta = static_cast<WORD>(m_contaAtual);
  execucao->registro = m_registro;
  // Registered before it runs, so even a quick run finds itself registered.
  auto* parametro = new std::shared_ptr<Execucao>(execucao);
  CWinThread* const thread = AfxBeginThread(&CSaldoEdit::ThreadSaldo, parametro, THREAD_PRIORITY_LOWEST, 0, CREATE_SUSPENDED);
  // MFC would otherwise delete the thread object when it ends, although the unique_ptr below owns
  // it. Set while the thread is still suspended.
  thread->m_bAutoDelete = FALSE;
  m_trabalhadores.push_back({std::unique_ptr<CWinThread>(thread), std::move(execucao)});
  _SetThreadAtiva(thread);
  thread->ResumeThread();
}

void CSaldoEdit::RecolheTrabalhadores(bool todos)
{
  std::erase_if(m_trabalhadores, [todos](const Trabalhador& trabalhador) {
    if (!todos && !trabalhador.execucao->terminou) return false;
    // terminou is set just before the thread function returns, so this wait is short for an ended
    // worker and still needed before its object is deleted.
    trabalhador.thread->EsperaTerminar();
    return true;
  });
}

LRESULT CSaldoEdit::OnAtualizaSaldo(WPARAM wParam, LPARAM lParam)
{
  {
    // A result that crossed a cancel on its way, or that is of an account
    // the field no longer shows, is dropped.
    const std::lock_guard<std::mutex> trava(m_registro->trava);
    // The registration may already be a later run's: for a result of account 12 with m_contaAtual
    // at 15, only the account comparison rejects it.
    if (m_registro->ativa == nullptr || wParam != m_contaAtual) return 0;
  }
  const CY* const saldo = reinterpret_cast<const CY*>(lParam);
  if (saldo != nullptr) SetValor(ArredondaCurrency(*saldo, 2));
  return 0;
}

namespace {

// The balance of the run's account; false (traced) on a failure.
bool BuscaSaldoDaConta(const void* id, const std::string& empresa, WORD usuario, LONG sessao, WORD conta, CY& saldo)
{
  QVTraceNulo("0x%p Inicializando Interface da Tesouraria\n", id);
  Tesouraria servidor;
  if (FAILED(servidor.CreateInstance(CLSID_QVZR_Tesouraria, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO))) return false;
  QVTraceNulo("0x%p Chamando método Inicializa no servidor\n", id);
  const BstrPtr bstrEmpresa(CString(empresa.c_str()).AllocSysString());
  if (FAILED(servidor->Inicializa(bstrEmpresa.get(), usuario, sessao))) return false;
  const WORD hoje = GetDataAtualComoNumero(FALSE);
  CString contas;
  // The account goes as a line of text, so account 12 is sent as "12\n", with a single entry to
  // receive its balance.
  contas.Format("%d\n", conta);
  const BstrPtr bstrContas(contas.AllocSysString());
  REG_SALDO_CONTA entrada{};
  QVTraceNulo("0x%p Chamando método BuscaSaldo no servidor\n", id);
  if (FAILED(servidor->BuscaSaldo(hoje, bstrContas.get(), 1, &entrada))) return false;
  saldo = entrada.saldo;
  QVTraceNulo("0x%p Valor do saldo calculado: %s\n", id, static_cast<const char*>(FormataValor(saldo)));
  return true;
}

}  // namespace

UINT CSaldoEdit::ThreadSaldo(LPVOID parametro)
{
  const std::unique_ptr<std::shared_ptr<Execucao>> dono(static_cast<std::shared_ptr<Execucao>*>(parametro));
  Execucao& execucao = **dono;
  CWinThread* const propria = AfxGetThread();
  const void* const id = propria;
  QVTraceNulo("0x%p Entrou na thread\n", id);
  CY saldo{};
  const bool achou = BuscaSaldoDaConta(id, execucao.empresa, execucao.usuario, execucao.sessao, execucao.conta, saldo);
  // SendMessage returns only after the handler has run, so the address of the local `saldo` stays
  // valid. The mutex must not be held here, because OnAtualizaSaldo takes it.
  if (achou && execucao.valida != 0) {
    QVTraceNulo("0x%p Eh válido\n", id);
    ::SendMessage(execucao.janela, WM_ATUALIZA_SALDO, execucao.conta, reinterpret_cast<LPARAM>(&saldo));
  }
  {
    const std::lock_guard<std::mutex> trava(execucao.registro->trava);
    // A later run may have registered itself meanwhile, and its registration must survive.
    if (execucao.registro->ativa == propria) execucao.registro->ativa = nullptr;
  }
  QVTraceNulo(achou ? "0x%p Saiu da thread\n" : "0x%p Falhou\n", id);
  execucao.terminou = true;
  return achou ? 0 : static_cast<UINT>(-1);
}
