/*
 * Runs a balance edit inside a modal dialog against a treasury server that the test registers and
 * that answers from a map. Setting an account starts a delay, after which a worker asks the server
 * for the balance and sends it to the field. EstadoTesouraria is shared between the dialog's
 * thread and the workers, and its gate holds lookups halfway so that cancelled and late answers
 * can be staged. Scripts are prepared before DoModal and run while it blocks, so their results are
 * mostly checked after Executa returns.
 */
#include "ui/controls/CSaldoEdit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DialogoControles.h"
#include "com/FabricaClasses.h"
#include "com/ObjetoCom.h"
#include "mfc/CString.h"
#include "sendavio/QVTraceNulo.h"
#include "servers/interfaces/TesourariaSemServicos.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

// CY counts ten-thousandths, so 5000000 stands for 500,0000.
CY Valor(LONGLONG unidades)
{
  CY valor{};
  valor.int64 = unidades;
  return valor;
}

// What the treasury servers of a test share: the balances by account, the
// account lists asked for, and a gate that holds BuscaSaldo until opened.
struct EstadoTesouraria {
  // Guards the balances, requests, gate and waiting count; `vivos` is atomic because servers
  // change it without this lock.
  std::mutex trava;
  // Serves two different waits, the test's for held lookups and the servers' for the gate, hence
  // notify_all.
  std::condition_variable mudou;
  std::map<std::string, CY> saldos;  // by account list ("7\n")
  // Filled before the gate, so a lookup still held there already counts as asked.
  std::vector<std::string> pedidos;
  bool portaoAberto = true;
  int esperando = 0;
  std::atomic<int> vivos{0};

  void AbrePortao()
  {
    {
      const std::lock_guard<std::mutex> t(trava);
      portaoAberto = true;
    }
    mudou.notify_all();
  }
  // Waits, in real time, until `n` lookups are held at the gate.
  bool AguardaEsperando(int n)
  {
    // Gives false after 10 s, so a lookup that never starts fails the test instead of hanging it.
    std::unique_lock<std::mutex> t(trava);
    return mudou.wait_for(t, std::chrono::seconds(10), [&] { return esperando >= n; });
  }
  std::vector<std::string> Pedidos()
  {
    const std::lock_guard<std::mutex> t(trava);
    return pedidos;
  }
};

class TesourariaEspia final : public ObjetoCom<TesourariaEspia, TesourariaSemServicos> {
public:
  static const IID& IidInterface() { return IID_IQVZR_Tesouraria; }
  explicit TesourariaEspia(EstadoTesouraria& estado) : m_estado(estado) { ++m_estado.vivos; }
  ~TesourariaEspia() { --m_estado.vivos; }

  HRESULT Inicializa(BSTR, WORD, LONG) override { return S_OK; }
  HRESULT BuscaSaldo(WORD, BSTR contas, LONG quantidade, REG_SALDO_CONTA* saldos) override
  {
    // The std::string copies the text before the temporary CString is destroyed at the end of the
    // statement.
    const std::string lista(static_cast<const char*>(CString(contas)));
    std::unique_lock<std::mutex> t(m_estado.trava);
    m_estado.pedidos.push_back(lista);
    ++m_estado.esperando;
    m_estado.mudou.notify_all();
    // Waiting releases the mutex, so a second lookup can reach the gate and the test can read the
    // state or open it.
    m_estado.mudou.wait(t, [&] { return m_estado.portaoAberto; });
    --m_estado.esperando;
    if (quantidade != 1 || saldos == nullptr) return E_INVALIDARG;
    // An account missing from the map gets a zero balance, since operator[] inserts one.
    saldos[0].saldo = m_estado.saldos[lista];
    return S_OK;
  }

private:
  EstadoTesouraria& m_estado;
};

// True once a trace of the run's end (or of its send) was made.
bool AguardaFimDeExecucao(const GravadorTraces& traces, std::size_t fins)
{
  // Polls 1000 times at 10 ms, about 10 s. The count restarts on each pass because the whole list
  // is read again.
  for (int i = 0; i < 1000; ++i) {
    std::size_t vistos = 0;
    for (const std::string& texto : traces.Textos())
      if (texto.ends_with("Saiu da thread\n") || texto.ends_with("Eh válido\n") || texto.ends_with("Falhou\n")) ++vistos;
    if (vistos >= fins) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class SaldoEditTest : public AmbienteDialogo {
protected:
  SaldoEditTest()
      : classe_(CLSID_QVZR_Tesouraria, [this](IUnknown* externo, REFIID iid, void** objeto) -> HRESULT {
          // The server does not support being aggregated into an outer object.
          if (externo != nullptr) return CLASS_E_NOAGGREGATION;
          auto* espia = new TesourariaEspia(estado_);
          const HRESULT hr = espia->QueryInterface(iid, objeto);
          // Drops the creator's reference once QueryInterface has taken the caller's, leaving the
          // caller as owner; after a failed query the object goes away here.
          espia->Release();
          return hr;
        })
  {
    estado_.saldos["5\n"] = Valor(5000000);
    estado_.saldos["6\n"] = Valor(6000000);
    estado_.saldos["7\n"] = Valor(12345678);  // 1.234,5678
  }

  // Runs the dialog with the balance edit on its edit, initialised as a
  // host would; `roteiro` scripts the rest (the dialog closes after it).
  void Executa(const std::function<void(Roteiro&)>& roteiro, bool inicializa = true)
  {
    DialogoControles dlg([&](DialogoControles& d) {
      // Subclassing needs the dialog's edit window to exist, so it is done in the dialog's
      // callback and not before DoModal.
      saldo_.SubclassDlgItem(DialogoControles::ID_SALDO, &d);
      if (inicializa) saldo_.Inicializa("EMPRESA", 3, 9);
    });
    // The script must be complete before DoModal, which returns only once the dialog closes.
    Roteiro& passos = usuario_.AoAbrir(DialogoControles::IDD);
    roteiro(passos);
    passos.Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_TRUE(usuario_.Falhas().empty());
  }

  std::function<void(CWnd&)> SetConta(WORD conta)
  {
    // Copies the account, because the step runs after this function has returned.
    return [this, conta](CWnd&) { saldo_.SetConta(conta); };
  }
  // Handles the thread's messages until the field shows a balance (at most
  // 10 s in real time): the worker's send may come before or after this.
  std::function<void(CWnd&)> AguardaSaldo()
  {
    return [this](CWnd&) {
      // Up to 200 waits of 50 ms. Zero means "nothing yet", so the account being awaited needs a
      // balance other than zero.
      for (int i = 0; i < 200 && saldo_.GetValor().int64 == 0; ++i) {
        AguardaMensagem(50);
        MSG msg;
        while (PegaMensagem(msg)) DispatchMessage(msg);
      }
    };
  }
  std::function<void(CWnd&)> Texto(CString& destino)
  {
    // Holds a reference, so the caller's string must outlive the dialog's run.
    return [this, &destino](CWnd&) { saldo_.GetWindowText(destino); };
  }

  // The workers end (with saldo_) before what they use goes.
  EstadoTesouraria estado_;
  ClasseRegistrada classe_;
  GravadorTraces traces_;
  ModeloDialogoControles modelo_;
  CSaldoEdit saldo_;
};

TEST_F(SaldoEditTest, TresContasEmMenosDe300msFazemUmaSoBuscaDaUltima)
{
  CString aguardando, mostrado;
  CY valor{};
  Executa([&](Roteiro& r) {
    // The accounts are set at about 0, 100 and 200 ms, each before the previous delay ends. The
    // text is read right after the last one, while no balance can have arrived.
    r.Executa(SetConta(5)).Espera(100).Executa(SetConta(6)).Espera(100).Executa(SetConta(7)).Executa(Texto(aguardando));
    r.Espera(CSaldoEdit::ESPERA_CONTA_MS).Executa(AguardaSaldo()).Executa(Texto(mostrado)).Executa([&](CWnd&) {
      valor = saldo_.GetValor();
    });
  });
  EXPECT_EQ(estado_.Pedidos(), std::vector<std::string>{"7\n"});
  EXPECT_EQ(aguardando, "#,##");
  // Rounded to 2 decimals.
  EXPECT_EQ(valor.int64, 12345700);
  EXPECT_EQ(mostrado, "1.234,57");
  EXPECT_EQ(saldo_.GetPosContaAtual(), 7u);
  // The run's traces, without the thread's address; its end may come later.
  std::vector<std::string> textos;
  for (const std::string& texto : traces_.Textos())
    textos.push_back(texto.starts_with("0x") ? texto.substr(texto.find(' ') + 1) : texto);
  // Makes sure the resize below only cuts off later traces and never pads the list with empty
  // ones.
  ASSERT_GE(textos.size(), 9u);
  textos.resize(9);
  EXPECT_EQ(textos, (std::vector<std::string>{"SetConta( 5 )\n", "SetConta( 6 )\n", "SetConta( 7 )\n", "Entrou na thread\n",
                                              "Inicializando Interface da Tesouraria\n",
                                              "Chamando método Inicializa no servidor\n",
                                              "Chamando método BuscaSaldo no servidor\n",
                                              "Valor do saldo calculado: 1.234,5678\n", "Eh válido\n"}));
}

TEST_F(SaldoEditTest, BuscaCanceladaNaoMostraSeuSaldo)
{
  // Closed before the dialog opens, so no worker exists yet and the lock is not needed.
  estado_.portaoAberto = false;
  CString depoisDoCancelado;
  bool cancelada = false;
  std::vector<std::string> tracesDaCancelada;
  CY valor{};
  Executa([&](Roteiro& r) {
    r.Executa(SetConta(5)).Espera(CSaldoEdit::ESPERA_CONTA_MS).Executa([&](CWnd&) {
      ASSERT_TRUE(estado_.AguardaEsperando(1));
      // The order matters: account 5 is held in the server when it is cancelled, and only then may
      // its answer come through.
      saldo_.SetConta(6);
      estado_.AbrePortao();
      cancelada = AguardaFimDeExecucao(traces_, 1);
      tracesDaCancelada = traces_.Textos();
      saldo_.GetWindowText(depoisDoCancelado);
    });
    r.Espera(CSaldoEdit::ESPERA_CONTA_MS).Executa(AguardaSaldo()).Executa([&](CWnd&) { valor = saldo_.GetValor(); });
  });
  // Without a finished run, the missing "Eh válido" trace would prove nothing.
  ASSERT_TRUE(cancelada);
  for (const std::string& texto : tracesDaCancelada) EXPECT_FALSE(texto.ends_with("Eh válido\n")) << texto;
  EXPECT_EQ(depoisDoCancelado, "#,##");
  EXPECT_EQ(valor.int64, 6000000);
  EXPECT_EQ(estado_.Pedidos(), (std::vector<std::string>{"5\n", "6\n"}));
}

// A result that arrives after the field moved to another account (a cancel
// the worker no longer saw) used to be shown under the new account.
TEST_F(SaldoEditTest, ResultadoAtrasadoDeOutraContaEDescartado)
{
  estado_.portaoAberto = false;
  CString depoisDoAtrasado;
  CY valor{};
  Executa([&](Roteiro& r) {
    r.Executa(SetConta(5)).Espera(CSaldoEdit::ESPERA_CONTA_MS).Executa([&](CWnd&) {
      ASSERT_TRUE(estado_.AguardaEsperando(1));
      saldo_.SetConta(6);
    });
    r.Espera(CSaldoEdit::ESPERA_CONTA_MS).Executa([&](CWnd&) {
      // With the lookups of 5 and 6 both held, no real answer can interfere with the one sent by
      // hand.
      ASSERT_TRUE(estado_.AguardaEsperando(2));
      CY atrasado = Valor(5000000);
      // Plays the late worker: wParam carries the account and lParam points to the balance.
      // SendMessage returns after the field has handled it, so a local variable can be passed.
      saldo_.SendMessage(CSaldoEdit::WM_ATUALIZA_SALDO, 5, reinterpret_cast<LPARAM>(&atrasado));
      saldo_.GetWindowText(depoisDoAtrasado);
      estado_.AbrePortao();
    });
    r.Executa(AguardaSaldo()).Executa([&](CWnd&) { valor = saldo_.GetValor(); });
  });
  EXPECT_EQ(depoisDoAtrasado, "#,##");
  EXPECT_EQ(valor.int64, 6000000);
}

TEST_F(SaldoEditTest, DestruirOCampoEsperaSeuTrabalhador)
{
  estado_.portaoAberto = false;
  bool terminou = false;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd& dialogo) {
      // A separate field on the heap, so that it can be destroyed while the dialog is still open.
      auto campo = std::make_unique<CSaldoEdit>();
      campo->SubclassDlgItem(DialogoControles::ID_ANTES, &dialogo);
      campo->Inicializa("EMPRESA", 3, 9);
      campo->SetConta(5);
      // No messages are handled during this sleep; the loop after it dispatches those that became
      // due.
      Sleep(CSaldoEdit::ESPERA_CONTA_MS);
      MSG msg;
      while (PegaMensagem(msg)) DispatchMessage(msg);
      ASSERT_TRUE(estado_.AguardaEsperando(1));
      // Another thread has to open the gate, because destroying the field blocks this one until
      // the worker ends.
      std::thread porteiro([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        estado_.AbrePortao();
      });
      campo.reset();
      // The worker has ended: its server is released and its end traced.
      terminou = estado_.vivos == 0 && AguardaFimDeExecucao(traces_, 1);
      porteiro.join();
    });
  });
  EXPECT_TRUE(terminou);
}

struct CasoSemBusca {
  const char* nome;
  bool inicializa;
  WORD conta;
};

class SaldoEditSemBuscaTest : public SaldoEditTest, public ::testing::WithParamInterface<CasoSemBusca> {};

TEST_P(SaldoEditSemBuscaTest, MostraOMarcadorENaoBusca)
{
  CString texto;
  Executa(
      [&](Roteiro& r) {
        // Waits twice the delay, so a lookup started by mistake would have had time to reach the
        // server.
        r.Executa(SetConta(GetParam().conta)).Espera(2 * CSaldoEdit::ESPERA_CONTA_MS).Executa(Texto(texto));
      },
      GetParam().inicializa);
  EXPECT_EQ(texto, "#,##");
  EXPECT_TRUE(estado_.Pedidos().empty());
  EXPECT_EQ(saldo_._GetThreadAtiva(), nullptr);
}

// Account 0 on an initialised field, and account 5 on one never initialised. The names become test
// name suffixes, so they use only letters.
INSTANTIATE_TEST_SUITE_P(Casos, SaldoEditSemBuscaTest,
                         ::testing::Values(CasoSemBusca{"ContaZero", true, 0}, CasoSemBusca{"SemInicializa", false, 5}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
