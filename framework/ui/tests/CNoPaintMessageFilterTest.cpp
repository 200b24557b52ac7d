// The filter that keeps the interface from repainting during COM calls.
#include <gtest/gtest.h>

#include <thread>

#include "framework/ui/CNoPaintMessageFilter.h"
#include "mfc/Mensagens.h"
#include "mfc/CWinThread.h"

namespace {

// A filter that notes its own deletion.
class FiltroAnterior : public COleMessageFilter {
public:
  explicit FiltroAnterior(bool& apagado) : m_apagado(apagado) {}
  ~FiltroAnterior() override { m_apagado = true; }

private:
  bool& m_apagado;
};

TEST(CNoPaintMessageFilterTest, SubstituiOFiltroDaThreadPorUmRegistradoSemDialogos)
{
  CWinApp aplicacao("Teste");
  bool anteriorApagado = false;
  aplicacao.m_pMessageFilter = new FiltroAnterior(anteriorApagado);
  InstalaFiltroSemPintura();
  EXPECT_TRUE(anteriorApagado) << "the former filter is deleted";
  auto* filtro = dynamic_cast<CNoPaintMessageFilter*>(aplicacao.m_pMessageFilter);
  ASSERT_NE(filtro, nullptr);
  EXPECT_TRUE(filtro->Registrado());
  EXPECT_FALSE(filtro->DialogoOcupado());
  EXPECT_FALSE(filtro->DialogoSemResposta());
}

// The base lets a message through while a call waits; this filter lets
// nothing through, a paint message included.
TEST(CNoPaintMessageFilterTest, NenhumaMensagemPassaDuranteUmaChamada)
{
  MSG pintura{nullptr, WM_PAINT, 0, 0, 0};
  COleMessageFilter base;
  ASSERT_TRUE(base.OnMessagePending(&pintura));
  CNoPaintMessageFilter filtro;
  COleMessageFilter& comoBase = filtro;
  EXPECT_FALSE(comoBase.OnMessagePending(&pintura));
}

// The filter goes to the calling thread's object only: a worker's own
// object, never the application's; a thread without an object changes
// nothing.
TEST(CNoPaintMessageFilterTest, SoAThreadQueChamaRecebeOFiltro)
{
  CWinApp aplicacao("Teste");
  std::thread([] { InstalaFiltroSemPintura(); }).join();
  EXPECT_EQ(aplicacao.m_pMessageFilter, nullptr) << "a thread without a thread object installs nothing";

  CWinThread* trabalhador = AfxBeginThread(
      [](LPVOID) -> UINT {
        InstalaFiltroSemPintura();
        return 0;
      },
      nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(trabalhador, nullptr);
  trabalhador->m_bAutoDelete = FALSE;
  trabalhador->ResumeThread();
  ASSERT_TRUE(trabalhador->EsperaTerminar());
  EXPECT_NE(dynamic_cast<CNoPaintMessageFilter*>(trabalhador->m_pMessageFilter), nullptr);
  EXPECT_EQ(aplicacao.m_pMessageFilter, nullptr);
  delete trabalhador;
}

}  // namespace
