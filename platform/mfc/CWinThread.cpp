/*
 * Keeps, for each thread, the object that represents it and, for the process, the application
 * object, and runs worker functions on std::thread. CWinApp registers itself in both places when
 * built, so AfxGetMainWnd and AfxGetAppName can answer from anywhere. AfxBeginThread's worker
 * waits on the shared Trabalho until released, registers its own object, runs the function, and
 * then either deletes that object or leaves it for EsperaTerminar or the destructor to join.
 */
#include "mfc/CWinThread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "mfc/COleMessageFilter.h"
#include "win32/Modulo.h"

struct CWinThread::Trabalho {
  std::mutex trava;
  std::condition_variable mudou;
  bool liberado = false;
  std::thread thread;
};

namespace {

thread_local CWinThread* t_threadAtual = nullptr;
std::atomic<CWinApp*> g_aplicacao{nullptr};

// The program's file name without folder and extension.
CString NomePrograma()
{
  char caminho[1024] = {};
  const DWORD tamanho = GetModuleFileNameA(nullptr, caminho, sizeof caminho);
  // A return value equal to the buffer size means the path was cut, and the name then stays empty.
  // Otherwise "C:\dir\prog.exe" gives "prog"; a name whose only dot comes first is kept whole.
  CString nome(caminho, tamanho < sizeof caminho ? static_cast<int>(tamanho) : 0);
  nome = nome.Mid(nome.ReverseFind('\\') + 1);
  const int ponto = nome.ReverseFind('.');
  return ponto > 0 ? nome.Left(ponto) : nome;
}

}  // namespace

CWinThread::~CWinThread()
{
  delete m_pMessageFilter;
  if (m_trabalho && m_trabalho->thread.joinable()) m_trabalho->thread.join();
  if (t_threadAtual == this)
    t_threadAtual = nullptr;
}

CWinApp::CWinApp(const char* lpszAppName) : m_strAppName(lpszAppName != nullptr ? CString(lpszAppName) : NomePrograma())
{
  g_aplicacao = this;
  t_threadAtual = this;
}

CWinApp::~CWinApp()
{
  CWinApp* esperado = this;
  // Clears the pointer only if it still names this object, so an application built later stays
  // registered.
  g_aplicacao.compare_exchange_strong(esperado, nullptr);
}

// The thread object of the calling thread (a worker's, from AfxBeginThread).
void DefineThreadAtual(CWinThread* thread) { t_threadAtual = thread; }

CWinThread* AfxGetThread()
{
  return t_threadAtual;
}

CWinApp* AfxGetApp()
{
  return g_aplicacao;
}

CWnd* AfxGetMainWnd()
{
  CWinThread* thread = AfxGetThread();
  return thread != nullptr ? thread->GetMainWnd() : nullptr;
}

CString AfxGetAppName()
{
  const CWinApp* aplicacao = AfxGetApp();
  return aplicacao != nullptr ? aplicacao->NomeAplicacao() : NomePrograma();
}

// ---- Worker threads ----


CWinThread* AfxBeginThread(AFX_THREADPROC funcao, LPVOID parametro, int prioridade, UINT, DWORD flags, void*)
{
  auto* objeto = new CWinThread;
  objeto->m_prioridade = prioridade;
  objeto->m_trabalho = std::make_shared<CWinThread::Trabalho>();
  const auto trabalho = objeto->m_trabalho;
  trabalho->liberado = (flags & CREATE_SUSPENDED) == 0;
  trabalho->thread = std::thread([objeto, funcao, parametro, trabalho] {
    {
      std::unique_lock trava(trabalho->trava);
      trabalho->mudou.wait(trava, [&] { return trabalho->liberado; });
    }
    DefineThreadAtual(objeto);
    funcao(parametro);
    DefineThreadAtual(nullptr);
    if (objeto->m_bAutoDelete) {
      // The destructor joins a joinable thread, and a thread can't join itself, so it detaches
      // first. The lambda's own shared pointer keeps Trabalho alive past the delete.
      trabalho->thread.detach();
      delete objeto;
    }
  });
  return objeto;
}

// Answers the former suspend count: 1 when this call released the worker, 0 when it was already
// running, and -1 for an object without a worker.
DWORD CWinThread::ResumeThread()
{
  if (!m_trabalho) return static_cast<DWORD>(-1);
  {
    const std::lock_guard trava(m_trabalho->trava);
    if (m_trabalho->liberado) return 0;
    m_trabalho->liberado = true;
  }
  m_trabalho->mudou.notify_all();
  return 1;
}

BOOL CWinThread::EsperaTerminar()
{
  // A worker that deletes its own object is refused, since the object could vanish during the
  // wait. A suspended worker needs ResumeThread first, or the join does not return.
  if (!m_trabalho || m_bAutoDelete || !m_trabalho->thread.joinable()) return FALSE;
  m_trabalho->thread.join();
  return TRUE;
}
