/*
 * Creates the servers listed in CLASSES through CoCreateInstanceEx, as a client would, and checks
 * what comes back. One test asks for a class's own interface and a foreign one in a single call;
 * the other scripts two failed creations and retries until the server comes. Both keep a temporary
 * store alive while they run.
 */
#include "servers/Servidores.h"

#include <gtest/gtest.h>

#include "com/FabricaClasses.h"
#include "servers/interfaces/IQVCategoria.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

struct Classe {
  const char* nome;
  const CLSID* clsid;
  const IID* iid;
  const IID* outra;  // an interface the class does not have
};

// The foreign interface of each row belongs to another class of the table, so it is refused for
// this class and not for being unknown.
const Classe CLASSES[] = {
    {"RecPag", &CLSID_QVZR_RecPag, &IID_IQVZR_RecPag, &IID_IQVZR_Tesouraria},
    {"Tesouraria", &CLSID_QVZR_Tesouraria, &IID_IQVZR_Tesouraria, &IID_IQVZR_RecPag},
    {"Categoria", &CLSID_QVCategoria, &IID_IQVCategoria, &IID_IQVZR_RecPag},
};

TEST(Servidores, CadaClasseRegistradaDaSuaInterfaceESoDela)
{
  const ArmazemTemporario armazem;
  for (const Classe& classe : CLASSES) {
    // Both hr fields start as S_OK, so the E_NOINTERFACE checked below must have been written by
    // the call.
    MULTI_QI pedidos[2] = {{classe.iid, nullptr, S_OK}, {classe.outra, nullptr, S_OK}};
    EXPECT_EQ(CoCreateInstanceEx(*classe.clsid, nullptr, CLSCTX_ALL, nullptr, 2, pedidos), CO_S_NOTALLINTERFACES)
        << classe.nome;
    ASSERT_NE(pedidos[0].pItf, nullptr) << classe.nome;
    EXPECT_EQ(pedidos[1].hr, E_NOINTERFACE) << classe.nome;
    EXPECT_EQ(pedidos[1].pItf, nullptr) << classe.nome;
    EXPECT_EQ(pedidos[0].pItf->Release(), 0u) << classe.nome;  // the one reference the caller got
  }
}

// A server unavailable for its first creations is created on a later try,
// and then answers as any other.
TEST(Servidores, CriacaoRepetidaDepoisDeIndisponivel)
{
  const ArmazemTemporario armazem;
  for (const Classe& classe : CLASSES) {
    RoteiroCriacao roteiro(*classe.clsid);
    roteiro.Indisponivel(2);
    HRESULT resultado = S_OK;
    MULTI_QI qi{classe.iid, nullptr, S_OK};
    int tentativas = 0;
    // With two refusals scripted, tries 1 and 2 fail and try 3 succeeds. The limit of 5 ends the
    // loop if the server never comes.
    do {
      ++tentativas;
      resultado = CoCreateInstanceEx(*classe.clsid, nullptr, CLSCTX_ALL, nullptr, 1, &qi);
    } while (resultado == RPC_E_SERVIDOR_INDISPONIVEL && tentativas < 5);
    EXPECT_EQ(resultado, S_OK) << classe.nome;
    EXPECT_EQ(tentativas, 3) << classe.nome;
    ASSERT_NE(qi.pItf, nullptr) << classe.nome;
    qi.pItf->Release();
  }
}

}  // namespace
