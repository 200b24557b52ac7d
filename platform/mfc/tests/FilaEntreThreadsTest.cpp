// SendMessage between threads: a target that sends back, a target thread
// that ends and a window destroyed while the sender waits.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "mfc/ArvoreJanelas.h"
#include "mfc/FilaJanelas.h"

namespace {

constexpr UINT WM_PERGUNTA = WM_USER + 1;
constexpr UINT WM_DEVOLVE = WM_USER + 2;

std::atomic<HWND> g_remetente{nullptr};

// WM_PERGUNTA asks the sender's window back and adds one to its answer.
LRESULT ProcedimentoAlvo(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  if (mensagem == WM_PERGUNTA) return SendMessage(g_remetente, WM_DEVOLVE, 0, 0) + 1;
  return DefWindowProc(janela, mensagem, wParam, lParam);
}

LRESULT ProcedimentoRemetente(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam)
{
  if (mensagem == WM_DEVOLVE) return 41;
  return DefWindowProc(janela, mensagem, wParam, lParam);
}

// A thread that owns one window and does what the test asks with it.
class ThreadAlvo {
public:
  explicit ThreadAlvo(std::function<void(HWND)> corpo)
      : m_thread([this, corpo] {
          const HWND janela = CriaJanela("TesteAlvo", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 1);
          {
            const std::lock_guard trava(m_trava);
            m_janela = janela;
          }
          m_pronta.notify_all();
          corpo(janela);
        })
  {
    std::unique_lock trava(m_trava);
    m_pronta.wait(trava, [this] { return m_janela != nullptr; });
  }
  ~ThreadAlvo() { m_thread.join(); }
  HWND Janela() const { return m_janela; }

private:
  std::mutex m_trava;
  std::condition_variable m_pronta;
  HWND m_janela = nullptr;
  std::thread m_thread;
};

// Waits until another thread has sent the calling thread a message.
void AguardaEnviada()
{
  while (!HaMensagemNaFila()) AguardaMensagem(10);
}

class FilaEntreThreadsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RegistraClasseJanela({"TesteAlvo", &ProcedimentoAlvo, nullptr});
    RegistraClasseJanela({"TesteRemetente", &ProcedimentoRemetente, nullptr});
    m_remetente = CriaJanela("TesteRemetente", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 2);
    g_remetente = m_remetente;
  }
  void TearDown() override { DestroiJanela(m_remetente); }
  HWND m_remetente = nullptr;
};

TEST_F(FilaEntreThreadsTest, EnquantoEsperaORemetenteAtendeOQueOAlvoLheEnvia)
{
  std::atomic<bool> fim{false};
  ThreadAlvo alvo([&fim](HWND janela) {
    while (!fim) {
      MSG msg;
      if (PegaMensagem(msg)) DispatchMessage(msg);
      else AguardaMensagem(10);
    }
    DestroiJanela(janela);
  });
  EXPECT_EQ(SendMessage(alvo.Janela(), WM_PERGUNTA, 0, 0), 42);
  fim = true;
}

TEST_F(FilaEntreThreadsTest, UmaThreadAlvoQueTerminaSemAtenderDaZero)
{
  HWND janelaAlvo = nullptr;
  {
    ThreadAlvo alvo([](HWND) { AguardaEnviada(); });  // ends with the message unanswered
    janelaAlvo = alvo.Janela();
    EXPECT_EQ(SendMessage(janelaAlvo, WM_PERGUNTA, 0, 0), 0);
  }
  EXPECT_EQ(SendMessage(janelaAlvo, WM_PERGUNTA, 0, 0), 0) << "a thread already gone";
}

TEST_F(FilaEntreThreadsTest, UmaJanelaDestruidaEnquantoORemetenteEsperaDaZero)
{
  std::mutex trava;
  std::condition_variable respondido;
  bool resposta = false;
  ThreadAlvo alvo([&](HWND janela) {
    AguardaEnviada();
    DestroiJanela(janela);
    // The target thread goes on with other work and never pumps again.
    std::unique_lock espera(trava);
    respondido.wait_for(espera, std::chrono::seconds(10), [&] { return resposta; });
  });
  EXPECT_EQ(SendMessage(alvo.Janela(), WM_PERGUNTA, 0, 0), 0);
  {
    const std::lock_guard aviso(trava);
    resposta = true;
  }
  respondido.notify_all();
}

}  // namespace
