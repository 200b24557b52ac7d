#include "framework/CInterfacePtr.h"

#include <gtest/gtest.h>

#include "ServidoresFalsos.h"
#include "win32/Clock.h"
#include "win32/EventLog.h"

namespace {

using PonteiroSessao = CInterfacePtr<IQVSessao, IID_IQVSessao>;

// A session object made by hand, with the caller's reference.
IQVSessao* NovaSessao(EstadoSessao& estado)
{
  auto* sessao = new SessaoFalsa(estado);
  return sessao;
}

TEST(CInterfacePtr, ReleaseNoDestrutor)
{
  EstadoSessao estado;
  {
    PonteiroSessao ponteiro;
    EXPECT_EQ(ponteiro.GetInterfacePtr(), nullptr);  // null at construction
    IQVSessao* const sessao = NovaSessao(estado);
    ponteiro = sessao;  // takes its own reference
    sessao->Release();
    EXPECT_EQ(estado.vivos, 1);
  }
  EXPECT_EQ(estado.vivos, 0);
}

TEST(CInterfacePtr, AtribuicaoReleaseEDetach)
{
  EstadoSessao primeiro, segundo;
  PonteiroSessao ponteiro;
  IQVSessao* const a = NovaSessao(primeiro);
  IQVSessao* const b = NovaSessao(segundo);
  ponteiro = a;
  ponteiro = a;  // the same interface again: still alive
  a->Release();
  EXPECT_EQ(primeiro.vivos, 1);
  ponteiro = b;  // the old one released
  b->Release();
  EXPECT_EQ(primeiro.vivos, 0);
  EXPECT_EQ(segundo.vivos, 1);

  PonteiroSessao copia;
  copia = ponteiro;
  ponteiro.Release();  // clears, releases one reference
  EXPECT_EQ(ponteiro.GetInterfacePtr(), nullptr);
  EXPECT_EQ(segundo.vivos, 1);
  IQVSessao* const solta = copia.Detach();
  EXPECT_EQ(copia.GetInterfacePtr(), nullptr);
  EXPECT_EQ(segundo.vivos, 1);  // the reference went to the caller
  solta->Release();
  EXPECT_EQ(segundo.vivos, 0);
  ponteiro = nullptr;
}

TEST(CInterfacePtr, CreateInstanceComOProprioIid)
{
  RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
  GravadorEventos eventos;
  EstadoSessao estado;
  ClasseRegistrada classe(CLSID_QVSessao, FabricaDe<SessaoFalsa>(estado));
  PonteiroSessao ponteiro;
  ASSERT_EQ(ponteiro.CreateInstance(CLSID_QVSessao, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), S_OK);
  ASSERT_NE(ponteiro.GetInterfacePtr(), nullptr);
  EXPECT_EQ(ponteiro->Inicializa(nullptr), S_OK);
  // Creating again on a full pointer releases the interface it held.
  ASSERT_EQ(ponteiro.CreateInstance(CLSID_QVSessao, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), S_OK);
  EXPECT_EQ(estado.vivos, 1);
  ponteiro.Release();
  EXPECT_EQ(estado.vivos, 0);

  EstadoSimples outro;
  ClasseRegistrada semInterface(CLSID_QVSessao, FabricaDe<ServidorSimples<IID_IQVPQ_Plano>>(outro));
  EXPECT_EQ(ponteiro.CreateInstance(CLSID_QVSessao, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), E_NOINTERFACE);
  EXPECT_EQ(ponteiro.GetInterfacePtr(), nullptr);
  EXPECT_EQ(outro.vivos, 0);
}

}  // namespace
