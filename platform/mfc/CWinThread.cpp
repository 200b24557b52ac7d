#include "mfc/CWinThread.h"

#include <atomic>

#include "win32/Modulo.h"

namespace {

thread_local CWinThread* t_threadAtual = nullptr;
std::atomic<CWinApp*> g_aplicacao{nullptr};

// The program's file name without folder and extension.
CString NomePrograma()
{
  char caminho[1024] = {};
  const DWORD tamanho = GetModuleFileNameA(nullptr, caminho, sizeof caminho);
  CString nome(caminho, tamanho < sizeof caminho ? static_cast<int>(tamanho) : 0);
  nome = nome.Mid(nome.ReverseFind('\\') + 1);
  const int ponto = nome.ReverseFind('.');
  return ponto > 0 ? nome.Left(ponto) : nome;
}

}  // namespace

CWinThread::~CWinThread()
{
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
  g_aplicacao.compare_exchange_strong(esperado, nullptr);
}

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
