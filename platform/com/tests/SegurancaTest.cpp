/*
 * Checks that CoSetProxyBlanket hands its request to the GravadorBlanket in force, and that COM
 * initialization is counted.
 */
#include "com/Seguranca.h"

#include <gtest/gtest.h>

#include "com/Inicializacao.h"

namespace {

TEST(CoSetProxyBlanket, RegistraOPedidoNoGravadorEmVigor)
{
  // A made-up address: the call may record the pointer but must not dereference it.
  IUnknown* const proxy = reinterpret_cast<IUnknown*>(0x1000);
  GravadorBlanket externo;
  {
    // The innermost recorder takes the request and the outer one sees nothing. A refused call is
    // not recorded either.
    GravadorBlanket interno;
    EXPECT_EQ(CoSetProxyBlanket(proxy, RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_NONE,
                                RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE),
              S_OK);
    ASSERT_EQ(interno.Pedidos().size(), 1u);
    EXPECT_EQ(interno.Pedidos()[0].proxy, proxy);
    EXPECT_EQ(interno.Pedidos()[0].nivelRepresentacao, RPC_C_IMP_LEVEL_IMPERSONATE);
  }
  EXPECT_TRUE(externo.Pedidos().empty());
  EXPECT_EQ(CoSetProxyBlanket(nullptr, 0, 0, nullptr, 1, 3, nullptr, 0), E_INVALIDARG);
  EXPECT_TRUE(externo.Pedidos().empty());
}

// The count goes 1, 2, 1, 2, 1, 0, and the extra CoUninitialize leaves it at 0. Only from 0 does
// initializing return S_OK, here even with the other mode.
TEST(CoInitializeEx, ContagemPorThread)
{
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
  CoUninitialize();
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  CoUninitialize();  // one too many: nothing happens
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  CoUninitialize();
}

}  // namespace
