// The filter that keeps the interface from repainting during COM calls.
#include <gtest/gtest.h>

#include "framework/ui/CNoPaintMessageFilter.h"
#include "mfc/CWinThread.h"

namespace {

TEST(CNoPaintMessageFilterTest, InstalaUmFiltroRegistradoSemDialogosQueNaoDeixaPassarMensagens)
{
  CWinApp aplicacao("Teste");
  InstalaFiltroSemPintura();
  InstalaFiltroSemPintura();  // the former filter is replaced, not leaked
  auto* filtro = dynamic_cast<CNoPaintMessageFilter*>(aplicacao.m_pMessageFilter);
  ASSERT_NE(filtro, nullptr);
  EXPECT_TRUE(filtro->Registrado());
  EXPECT_FALSE(filtro->DialogoOcupado());
  EXPECT_FALSE(filtro->DialogoSemResposta());
  MSG pintura{nullptr, 0x000F, 0, 0, 0};
  EXPECT_FALSE(filtro->OnMessagePending(&pintura));
}

TEST(CNoPaintMessageFilterTest, SemObjetoDeThreadNadaAcontece)
{
  InstalaFiltroSemPintura();
  EXPECT_EQ(AfxGetThread(), nullptr);
}

}  // namespace
