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

#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CWinThread {
public:
  CWinThread() = default;
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;
  // Stops being the thread object of the calling thread.
  virtual ~CWinThread();

  virtual CWnd* GetMainWnd() { return m_pMainWnd; }

  CWnd* m_pMainWnd = nullptr;  // not owned
};

class CWinApp : public CWinThread {
public:
  // Without a name the application is named after the program file,
  // without folder and extension.
  explicit CWinApp(const char* lpszAppName = nullptr);
  ~CWinApp() override;

  const CString& NomeAplicacao() const { return m_strAppName; }

private:
  CString m_strAppName;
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
