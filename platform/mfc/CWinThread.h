// CWinThread and CWinApp: the thread object of the calling thread, with its
// main window, and the application object of the process, with its name.
//
// An application object becomes, while it lives, the application of the
// process and the thread object of the thread that built it; destroy it on
// that thread. Without one, a thread has no thread object and no main
// window.
//
//   CWinApp aplicacao("Sarvo Financeiro");
//   CWnd janela(handle);
//   aplicacao.m_pMainWnd = &janela;
//   HWND dono = AfxGetMainWnd()->GetSafeHwnd();
#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "mfc/CString.h"
#include "mfc/CWnd.h"

using AFX_THREADPROC = UINT (*)(LPVOID);
constexpr DWORD CREATE_SUSPENDED = 0x4;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_IDLE = -15;

class COleMessageFilter;

class CWinThread {
public:
  CWinThread() = default;
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;
  // Stops being the thread object of the calling thread.
  virtual ~CWinThread();

  virtual CWnd* GetMainWnd() { return m_pMainWnd; }

  // A worker made by AfxBeginThread with CREATE_SUSPENDED starts here.
  DWORD ResumeThread();
  // Waits until the worker's function has returned (for a thread that is
  // not deleted at its end); TRUE when there was a worker to wait for.
  BOOL EsperaTerminar();
  int GetThreadPriority() const { return m_prioridade; }

  CWnd* m_pMainWnd = nullptr;  // not owned
  // The thread's message filter for outgoing COM calls; owned.
  COleMessageFilter* m_pMessageFilter = nullptr;
  // A worker deletes its object when its function returns unless this is
  // cleared before it starts.
  BOOL m_bAutoDelete = TRUE;
  DWORD m_nThreadID = 0;

private:
  friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, void*);
  struct Trabalho;
  std::shared_ptr<Trabalho> m_trabalho;
  int m_prioridade = THREAD_PRIORITY_NORMAL;
};

// A worker thread running `funcao(parametro)`; its thread object is the one
// answered (AfxGetThread in the worker). The priority is kept, not applied.
CWinThread* AfxBeginThread(AFX_THREADPROC funcao, LPVOID parametro, int prioridade = THREAD_PRIORITY_NORMAL,
                           UINT pilha = 0, DWORD flags = 0, void* seguranca = nullptr);

class CWinApp : public CWinThread {
public:
  // Without a name the application is named after the program file,
  // without folder and extension.
  explicit CWinApp(const char* lpszAppName = nullptr);
  ~CWinApp() override;

  const CString& NomeAplicacao() const { return m_strAppName; }

  // The application's profile: values by section and entry (names compare
  // without regard to case), kept for the process's life. A value read as
  // another kind than it was written answers the default; binary values
  // keep their exact length.
  UINT GetProfileInt(LPCSTR secao, LPCSTR entrada, int padrao) const;
  BOOL WriteProfileInt(LPCSTR secao, LPCSTR entrada, int valor);
  CString GetProfileString(LPCSTR secao, LPCSTR entrada, LPCSTR padrao = nullptr) const;
  BOOL WriteProfileString(LPCSTR secao, LPCSTR entrada, LPCSTR valor);
  // A copy made with new[], which the caller frees with delete[]; FALSE
  // (null, 0) when there is none.
  BOOL GetProfileBinary(LPCSTR secao, LPCSTR entrada, BYTE** dados, UINT* tamanho) const;
  BOOL WriteProfileBinary(LPCSTR secao, LPCSTR entrada, const BYTE* dados, UINT tamanho);

private:
  struct ValorPerfil {
    enum class Tipo { Inteiro, Texto, Binario } tipo = Tipo::Texto;
    int inteiro = 0;
    CString texto;
    std::vector<BYTE> binario;
  };
  static std::string Chave(LPCSTR secao, LPCSTR entrada);
  const ValorPerfil* Le(LPCSTR secao, LPCSTR entrada, ValorPerfil::Tipo tipo) const;

  CString m_strAppName;
  std::map<std::string, ValorPerfil> m_perfil;
};

// The thread object of the calling thread; null when it has none.
CWinThread* AfxGetThread();
// The application object; null when none lives.
CWinApp* AfxGetApp();
// The main window of the calling thread's thread object; null when there
// is no thread object or it has no main window.
CWnd* AfxGetMainWnd();
// The application's name; without an application, the program's name as
// CWinApp would take it.
CString AfxGetAppName();
