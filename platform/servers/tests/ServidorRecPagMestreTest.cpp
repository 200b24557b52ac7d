// The master record and the signatures of the receivables/payables server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "servers/Servidores.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ServidorRecPag.h"

namespace {

class ServidorRecPagMestreTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    pasta_ = std::filesystem::temp_directory_path() /
             ("servidores-mestre-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta_);
    caminho_ = (pasta_ / "dados.db").string();
    ASSERT_TRUE(Armazem(caminho_, ModoArmazem::Criacao).Aberto());
    ::setenv("TRAVESSOL_DADOS", caminho_.c_str(), 1);
    RegistraServidores();
  }
  void TearDown() override
  {
    ::unsetenv("TRAVESSOL_DADOS");
    std::filesystem::remove_all(pasta_);
  }

  IQVZR_RecPag* CriaInicializado()
  {
    MULTI_QI qi{&IID_IQVZR_RecPag, nullptr, S_OK};
    EXPECT_EQ(CoCreateInstanceEx(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, nullptr, 1, &qi), S_OK);
    auto* const servidor = static_cast<IQVZR_RecPag*>(static_cast<void*>(qi.pItf));
    BstrPtr empresa(SysAllocString(u"EMPRESA"));
    EXPECT_EQ(servidor->Inicializa(empresa.get(), 1, 0), S_OK);
    return servidor;
  }

  std::filesystem::path pasta_;
  std::string caminho_;
};

TEST_F(ServidorRecPagMestreTest, SemMestreGravadoRespondeSFalseComRegistroZerado)
{
  IQVZR_RecPag* const servidor = CriaInicializado();
  REG_MESTRE_RECPAGPS mestre{};
  std::memset(mestre.bytes, 0x55, sizeof mestre.bytes);
  EXPECT_EQ(servidor->BuscaParametros(&mestre), S_FALSE);
  EXPECT_EQ(mestre.bytes[MESTRE_MOEDA_BASE], 0);
  EXPECT_EQ(mestre.bytes[1321], 0);
  servidor->Release();
}

TEST_F(ServidorRecPagMestreTest, MestreDaEmpresaByteAByte)
{
  REG_MESTRE_RECPAGPS gravado = MestreComMoeda("Real", {"Dolar", "Euro"});
  gravado.bytes[MESTRE_FORMATO_DATA] = 4;
  {
    FixtureRecPagMestre fixture(caminho_, "EMPRESA");
    fixture.Mestre(gravado);
  }
  {
    FixtureRecPagMestre outra(caminho_, "OUTRA");
    outra.Mestre(MestreComMoeda("Peso"));
  }
  IQVZR_RecPag* const servidor = CriaInicializado();
  REG_MESTRE_RECPAGPS lido{};
  ASSERT_EQ(servidor->BuscaParametros(&lido), S_OK);
  EXPECT_EQ(std::memcmp(lido.bytes, gravado.bytes, sizeof lido.bytes), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(lido.bytes + 20), "Dolar");
  servidor->Release();
}

TEST_F(ServidorRecPagMestreTest, AssinaturasDoTituloNaOrdemGravada)
{
  const tagREG_RECPAGPS titulo = NovoTitulo(5, 'R', DataCompacta(3, 2, 2026), 10000);
  {
    FixtureRecPagMestre fixture(caminho_, "EMPRESA");
    fixture.Assinatura(titulo, NovaAssinatura(100, 200));
    fixture.Assinatura(titulo, NovaAssinatura(101, 201));
  }
  IQVZR_RecPag* const servidor = CriaInicializado();
  const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
  BLOCO_LISTA<tagREG_ASSINATURAPS>* bloco = nullptr;
  ASSERT_EQ(servidor->BuscaAssinaturas(chave.mesAno, chave.numero, 0, &bloco), S_OK);
  ASSERT_NE(bloco, nullptr);
  ASSERT_EQ(bloco->quantidade, 2);
  const tagREG_ASSINATURAPS* itens = bloco->itens.Resolve();
  WORD data = 0;
  std::memcpy(&data, itens[1].bytes + 6, sizeof data);
  EXPECT_EQ(data, 201);
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);

  // Another title, or the entry kind: none.
  ASSERT_EQ(servidor->BuscaAssinaturas(chave.mesAno, chave.numero, 1, &bloco), S_OK);
  ASSERT_NE(bloco, nullptr);
  EXPECT_EQ(bloco->quantidade, 0);
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  servidor->Release();
}

}  // namespace
