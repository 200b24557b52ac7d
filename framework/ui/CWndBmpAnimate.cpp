/*
 * Steps a frame number on a worker thread while painting picks the image for that number. An
 * auto-reset event serves as the lock over the shared block: the worker holds it for a whole step,
 * sleep included, so Para, TerminaThread or a repeated Inicia can wait about a second. Taking the
 * event and keeping it parks the worker; signalling it lets the worker go on.
 */
#include "framework/ui/CWndBmpAnimate.h"

#include "mfc/ArvoreJanelas.h"
#include "mfc/CoresSistema.h"
#include "win32/Clock.h"

BEGIN_MESSAGE_MAP(CWndBmpAnimate, CWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CWndBmpAnimate::~CWndBmpAnimate() { TerminaThread(); }

void CWndBmpAnimate::RegistraClasse()
{
  static std::once_flag registrada;
  std::call_once(registrada, [] { RegistraClasseJanela({"WNDBMPANIMATE", nullptr, nullptr}); });
}

void CWndBmpAnimate::SetImageList(CImageList* lista) { m_lista.reset(lista); }

int CWndBmpAnimate::Inicia(int primeiro, int ultimo)
{
  m_quadroAtual = primeiro;
  // With four images -1 becomes 3; without a list it becomes 0.
  if (ultimo == -1) ultimo = m_lista ? m_lista->GetImageCount() - 1 : 0;
  if (!JanelaExiste(m_hWnd)) return 1;
  if (!m_estado) {
    m_estado = std::make_unique<Estado>();
    m_estado->rodando = true;
  }
  // Skipped after Para, which already holds the event: a second Lock would wait for a signal
  // nobody sends.
  if (m_rodando) m_estado->evento.Lock();  // waits for the thread's step to end
  m_estado->primeiro = primeiro;
  m_estado->ultimo = ultimo;
  m_estado->janela = this;
  m_estado->evento.SetEvent();
  if (m_estado->thread == nullptr) {
    // Created suspended so that m_bAutoDelete is cleared before the thread can end; TerminaThread
    // still needs the object to wait on and delete.
    m_estado->thread = AfxBeginThread(&AnimacaoThread, m_estado.get(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    m_estado->thread->m_bAutoDelete = FALSE;
    m_estado->thread->ResumeThread();
  }
  ShowWindow(SW_SHOW);
  Invalidate();
  m_rodando = true;
  return 1;
}

int CWndBmpAnimate::Para()
{
  if (m_rodando) {
    m_estado->evento.Lock();  // not given back: the thread parks on it
    m_rodando = false;
  }
  // After the thread's step has ended: a step still running would set its
  // frame again and the window would read as animating.
  m_quadroAtual = -1;
  if (JanelaExiste(m_hWnd)) {
    Invalidate();
    ShowWindow(SW_HIDE);
  }
  return 1;
}

UINT CWndBmpAnimate::AnimacaoThread(LPVOID parametro)
{
  Estado* estado = static_cast<Estado*>(parametro);
  int quadro = estado->primeiro;
  while (estado->rodando) {
    estado->evento.Lock();
    if (estado->rodando) {
      // Advances before showing: for frames 0 to 3 Inicia sets 0 and the worker goes on with 1, 2,
      // 3, 0.
      if (++quadro > estado->ultimo) quadro = estado->primeiro;
      estado->janela->m_quadroAtual = quadro;
      estado->janela->MostraQuadro(quadro);
      Sleep(1000);
    }
    estado->evento.SetEvent();
  }
  return 0;
}

void CWndBmpAnimate::MostraQuadro(int quadro)
{
  const std::lock_guard trava(m_travaQuadros);
  m_quadros.emplace_back(quadro, GetTickCount());
}

std::vector<std::pair<int, DWORD>> CWndBmpAnimate::QuadrosDesenhados() const
{
  const std::lock_guard trava(m_travaQuadros);
  return m_quadros;
}

bool CWndBmpAnimate::DesenhaConteudo(Tela& tela, const CRect& cliente)
{
  const int quadro = m_quadroAtual;
  if (quadro != -1 && m_lista) {
    tela.PreencheRetangulo(cliente, GetSysColor(COLOR_BTNFACE));
    m_lista->Draw(tela, quadro, CPoint(0, 0));
  } else {
    tela.PreencheRetangulo(cliente, GetSysColor(COLOR_BTNFACE));
  }
  return true;
}

void CWndBmpAnimate::TerminaThread()
{
  // Both OnDestroy and the destructor come here; the second call finds no block and returns.
  if (!m_estado) return;
  if (m_rodando) m_estado->evento.Lock();
  m_rodando = false;
  // Cleared before the signal, so the woken worker sees it and leaves its loop. The block is freed
  // after the wait because the worker uses it to the end.
  m_estado->rodando = false;
  m_estado->evento.SetEvent();
  if (m_estado->thread != nullptr) {
    m_estado->thread->EsperaTerminar();
    delete m_estado->thread;
  }
  m_estado.reset();
}

void CWndBmpAnimate::OnDestroy()
{
  TerminaThread();
  Default();
}
