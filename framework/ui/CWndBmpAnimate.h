// CWndBmpAnimate: a child window that cycles the images of an image list on
// a worker thread of its own, one frame a second (on the platform clock),
// from a first to a last frame and round again. The thread starts with the
// first Inicia and ends only when the window is destroyed; Para parks it
// (the event that guards the shared block stays taken) until the next Inicia.
//
//   CWndBmpAnimate::RegistraClasse();
//   animacao.CreateEx(0, "WNDBMPANIMATE", "", WS_CHILD, retangulo, &barra, 0);
//   animacao.SetImageList(lista);
//   animacao.Inicia(0, -1);
//   ...
//   animacao.Para();
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "mfc/CEvent.h"
#include "mfc/CImageList.h"
#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"

class CWndBmpAnimate : public CWnd {
public:
  CWndBmpAnimate() = default;
  ~CWndBmpAnimate() override;

  // Registers "WNDBMPANIMATE" when it is not registered yet.
  static void RegistraClasse();
  // Takes the list (owned); the former one is deleted.
  void SetImageList(CImageList* lista);
  // Last -1: the last image. Answers 1.
  int Inicia(int primeiro, int ultimo);
  int Para();
  BOOL EstaAnimando() const { return m_quadroAtual != -1; }

  // The frames the thread drew, with the tick count of each.
  std::vector<std::pair<int, DWORD>> QuadrosDesenhados() const;
  bool DesenhaConteudo(Tela& tela, const CRect& cliente) override;

protected:
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  struct Estado {
    std::atomic<bool> rodando{false};
    std::atomic<int> primeiro{0};
    std::atomic<int> ultimo{0};
    CEvent evento;  // auto-reset, not signalled
    CWinThread* thread = nullptr;
    CWndBmpAnimate* janela = nullptr;
  };
  static UINT AnimacaoThread(LPVOID parametro);
  void MostraQuadro(int quadro);
  void TerminaThread();

  std::unique_ptr<Estado> m_estado;
  std::unique_ptr<CImageList> m_lista;
  std::atomic<int> m_quadroAtual{-1};
  bool m_rodando = false;
  mutable std::mutex m_travaQuadros;
  std::vector<std::pair<int, DWORD>> m_quadros;
};
