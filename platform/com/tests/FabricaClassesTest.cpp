/*
 * Tests object creation by class ID: the factory table, the answer per interface, the refusal of a
 * remote server, and scripts that make creation fail. The fixture registers a test factory whose
 * objects are counted in `vivos`, so a count back at 0 shows that a test leaked no reference and a
 * failed creation left no object. ClasseRegistrada and RoteiroCriacao act for as long as they are
 * in scope, which is why the tests use inner blocks to see the earlier state come back.
 */
#include "com/FabricaClasses.h"

#include <atomic>

#include <gtest/gtest.h>

#include "com/Criacao.h"
#include "ObjetoTeste.h"

namespace {

// Releases what a MULTI_QI array received.
void LiberaInterfaces(MULTI_QI* interfaces, int quantos)
{
  // An interface that was refused stays null in the array, so failed and partly successful calls
  // can be passed here too.
  for (int i = 0; i < quantos; ++i)
    if (interfaces[i].pItf != nullptr)
      interfaces[i].pItf->Release();
}

class FabricaClassesTest : public ::testing::Test {
 protected:
  // Declared before `classe`, so the counter exists before the factory that uses it and outlives
  // the registration.
  std::atomic<LONG> vivos{0};
  ClasseRegistrada classe{CLSID_Teste, FabricaDeTeste(vivos)};
};

TEST_F(FabricaClassesTest, CoCreateInstanceDaUmaReferenciaAoChamador)
{
  ITeste* teste = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_ALL, IID_ITeste, reinterpret_cast<void**>(&teste)), S_OK);
  ASSERT_NE(teste, nullptr);
  EXPECT_EQ(teste->Valor(), 42);
  EXPECT_EQ(vivos, 1);
  teste->Release();
  EXPECT_EQ(vivos, 0);
}

TEST_F(FabricaClassesTest, FalhasDaCriacaoZeramASaidaENaoDeixamObjeto)
{
  const struct {
    const char* nome;
    CLSID clsid;
    IUnknown* externo;
    DWORD contexto;
    IID iid;
    HRESULT esperado;
  } casos[] = {
      {"classe que não está na tabela", IID_Ausente, nullptr, CLSCTX_ALL, IID_ITeste, REGDB_E_CLASSNOTREG},
      {"interface que o objeto não tem", CLSID_Teste, nullptr, CLSCTX_ALL, IID_Ausente, E_NOINTERFACE},
      {"contexto sem nenhum lugar servido", CLSID_Teste, nullptr, 0x8, IID_ITeste, E_INVALIDARG},
      {"agregação recusada pela fábrica", CLSID_Teste, reinterpret_cast<IUnknown*>(&vivos), CLSCTX_ALL, IID_ITeste,
       CLASS_E_NOAGGREGATION},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Starts non-null, so the null check below proves that the failed call wrote the output. The
    // outer object in the aggregation case is likewise just some non-null address, not a real
    // IUnknown.
    void* objeto = &vivos;
    EXPECT_EQ(CoCreateInstance(caso.clsid, caso.externo, caso.contexto, caso.iid, &objeto), caso.esperado);
    EXPECT_EQ(objeto, nullptr);
    EXPECT_EQ(vivos, 0);
  }
}

TEST_F(FabricaClassesTest, CoCreateInstanceExRespondePorInterface)
{
  // The results start as E_FAIL, so the S_OK and E_NOINTERFACE checked below must come from the
  // call. The missing interface sits in the middle to show that the one after it is still served.
  MULTI_QI pedidos[] = {{&IID_ITeste, nullptr, E_FAIL}, {&IID_Ausente, nullptr, E_FAIL}, {&IID_IUnknown, nullptr, E_FAIL}};
  EXPECT_EQ(CoCreateInstanceEx(CLSID_Teste, nullptr, CLSCTX_ALL, nullptr, 3, pedidos), CO_S_NOTALLINTERFACES);
  EXPECT_EQ(pedidos[0].hr, S_OK);
  EXPECT_NE(pedidos[0].pItf, nullptr);
  EXPECT_EQ(pedidos[1].hr, E_NOINTERFACE);
  EXPECT_EQ(pedidos[1].pItf, nullptr);
  EXPECT_EQ(pedidos[2].hr, S_OK);
  EXPECT_EQ(vivos, 1);  // one object, two interfaces of it
  LiberaInterfaces(pedidos, 3);
  EXPECT_EQ(vivos, 0);
}

TEST_F(FabricaClassesTest, ServidorDeOutraMaquinaERecusado)
{
  OLECHAR nome[] = u"SERVIDOR2";
  COSERVERINFO servidor{0, nome, nullptr, 0};
  // Starts as S_OK: the refusal has to reach the entry's own result, not only the return value.
  MULTI_QI pedido{&IID_ITeste, nullptr, S_OK};
  EXPECT_EQ(CoCreateInstanceEx(CLSID_Teste, nullptr, CLSCTX_ALL, &servidor, 1, &pedido), E_INVALIDARG);
  EXPECT_EQ(pedido.hr, E_INVALIDARG);
  EXPECT_EQ(vivos, 0);
}

TEST_F(FabricaClassesTest, RoteiroRecusaInfoServidorEDepoisFicaIndisponivel)
{
  RoteiroCriacao roteiro(CLSID_Teste);
  roteiro.RecusaInfoServidor();
  roteiro.Indisponivel(1);
  COAUTHINFO autenticacao{0, 0, nullptr, 1, 3, nullptr, 0};
  COSERVERINFO servidor{0, nullptr, &autenticacao, 0};

  const struct {
    const char* nome;
    COSERVERINFO* servidor;
    HRESULT esperado;
  } chamadas[] = {
      {"com informação: recusada, sem gastar a indisponibilidade", &servidor, E_INVALIDARG},
      {"sem informação: indisponível", nullptr, RPC_E_SERVIDOR_INDISPONIVEL},
      {"sem informação: criada", nullptr, S_OK},
  };
  for (const auto& chamada : chamadas) {
    SCOPED_TRACE(chamada.nome);
    MULTI_QI pedido{&IID_ITeste, nullptr, S_OK};
    EXPECT_EQ(CoCreateInstanceEx(CLSID_Teste, nullptr, CLSCTX_ALL, chamada.servidor, 1, &pedido), chamada.esperado);
    LiberaInterfaces(&pedido, 1);
  }

  // Refused and unavailable calls are recorded as well as the one that created an object, in call
  // order. The size is asserted first because the checks below index the list.
  const std::vector<ChamadaCriacao> feitas = roteiro.Chamadas();
  ASSERT_EQ(feitas.size(), 3u);
  EXPECT_TRUE(feitas[0].comInfoServidor);
  ASSERT_TRUE(feitas[0].autenticacao.has_value());
  EXPECT_EQ(feitas[0].autenticacao->dwImpersonationLevel, 3u);
  EXPECT_FALSE(feitas[1].comInfoServidor);
  EXPECT_EQ(feitas[2].resultado, S_OK);
  EXPECT_EQ(vivos, 0);
}

TEST_F(FabricaClassesTest, RoteiroValeTambemParaClasseNaoRegistrada)
{
  // An interface ID serves as a class ID that no factory was registered for. The script answers
  // the first call; with its one failure spent, the second reaches the table and finds no class.
  RoteiroCriacao roteiro(IID_Ausente);
  roteiro.Indisponivel(1);
  void* objeto = nullptr;
  EXPECT_EQ(CoCreateInstance(IID_Ausente, nullptr, CLSCTX_ALL, IID_ITeste, &objeto), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(CoCreateInstance(IID_Ausente, nullptr, CLSCTX_ALL, IID_ITeste, &objeto), REGDB_E_CLASSNOTREG);
}

TEST_F(FabricaClassesTest, RoteirosAninhadosDevolvemOAnteriorAoAcabar)
{
  RoteiroCriacao externo(CLSID_Teste);
  externo.Indisponivel(5);
  {
    // This script orders no failure, so creation succeeds although the outer one still has five
    // pending: only the innermost script for the class is consulted.
    RoteiroCriacao interno(CLSID_Teste);
    void* objeto = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_ALL, IID_ITeste, &objeto), S_OK);
    static_cast<ITeste*>(objeto)->Release();
    EXPECT_EQ(interno.Chamadas().size(), 1u);
  }
  void* objeto = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_ALL, IID_ITeste, &objeto), RPC_E_SERVIDOR_INDISPONIVEL);
  // One call, not two: the creation made under the inner script was recorded there alone.
  EXPECT_EQ(externo.Chamadas().size(), 1u);
}

TEST(ClasseRegistrada, DevolveAFabricaAnteriorOuNenhuma)
{
  std::atomic<LONG> vivos{0};
  void* objeto = nullptr;
  {
    ClasseRegistrada primeira(CLSID_Teste, FabricaDeTeste(vivos));
    {
      // Registered over the first factory for the same class. Its distinct error tells which of
      // the two answered; after this block the first one creates objects again.
      ClasseRegistrada segunda(CLSID_Teste, [](IUnknown*, REFIID, void** saida) {
        *saida = nullptr;
        return E_ACCESSDENIED;
      });
      EXPECT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_ALL, IID_ITeste, &objeto), E_ACCESSDENIED);
    }
    ASSERT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_ALL, IID_ITeste, &objeto), S_OK);
    static_cast<ITeste*>(objeto)->Release();
  }
  EXPECT_EQ(CoCreateInstance(CLSID_Teste, nullptr, CLSCTX_ALL, IID_ITeste, &objeto), REGDB_E_CLASSNOTREG);
  // Nothing is left to remove: the end of the outer registration already took the class out of the
  // table.
  EXPECT_FALSE(RemoveClasse(CLSID_Teste));
  EXPECT_EQ(vivos, 0);
}

}  // namespace
