// The automatic-entry rules of the receivables/payables server: each kind
// reads back what was written for it, in order; the INSS ceiling a user
// keeps there reaches the reader; a rule with a negative amount is refused
// with nothing written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "servers/Servidores.h"
#include "servers/demo/GeradorDemoLancamentosAutomaticos.h"
#include "servers/fixtures/FixtureLancamentosAutomaticos.h"
#include "servers/interfaces/RegistrosRetencoes.h"
#include "servers/recpag/ServidorRecPag.h"

namespace {

class ServidorRecPagLancamentosAutomaticosTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    pasta_ = std::filesystem::temp_directory_path() /
             ("servidores-regras-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta_);
    caminho_ = (pasta_ / "dados.db").string();
    ASSERT_TRUE(Armazem(caminho_, ModoArmazem::Criacao).Aberto());
    ::setenv("TRAVESSOL_DADOS", caminho_.c_str(), 1);
    RegistraServidores();
    MULTI_QI qi{&IID_IQVZR_RecPag, nullptr, S_OK};
    ASSERT_EQ(CoCreateInstanceEx(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, nullptr, 1, &qi), S_OK);
    servidor_ = static_cast<IQVZR_RecPag*>(static_cast<void*>(qi.pItf));
    BstrPtr empresa(SysAllocString(u"EMPRESA"));
    ASSERT_EQ(servidor_->Inicializa(empresa.get(), 1, 0), S_OK);
  }
  void TearDown() override
  {
    if (servidor_ != nullptr) servidor_->Release();
    ::unsetenv("TRAVESSOL_DADOS");
    std::filesystem::remove_all(pasta_);
  }

  std::vector<REG_REGRA_RETENCAO> Le(LONG tipo, HRESULT esperado = S_OK)
  {
    BLOCO_LISTA<tagREG_LANCAMENTO_AUTOMATICOPS>* bloco = nullptr;
    EXPECT_EQ(servidor_->BuscaLancamentosAutomaticos(tipo, &bloco), esperado);
    std::vector<REG_REGRA_RETENCAO> regras;
    if (bloco == nullptr) return regras;
    if (const auto* itens = bloco->itens.Resolve())
      for (WORD i = 0; i < bloco->quantidade; ++i) regras.push_back(RegraRetencao(itens[i]));
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
    return regras;
  }

  std::filesystem::path pasta_;
  std::string caminho_;
  IQVZR_RecPag* servidor_ = nullptr;
};

TEST_F(ServidorRecPagLancamentosAutomaticosTest, CadaTipoLeAsSuasRegrasComOTetoDoINSS)
{
  EXPECT_TRUE(Le(2).empty()) << "a store without rules";
  GeraLancamentosAutomaticosDemo(caminho_, "EMPRESA");
  const auto pagar = Le(2);
  ASSERT_EQ(pagar.size(), 4u);
  EXPECT_STREQ(pagar[0].codigo, "1708");
  EXPECT_EQ(+pagar[0].valorMinimo.int64, 1000LL * 100);
  EXPECT_EQ(+pagar[3].mascara, 4);
  EXPECT_EQ(+pagar[3].tetoINSS.int64, 847555LL * 100) << "8.475,55 as the store keeps it";
  const auto receber = Le(4);
  ASSERT_EQ(receber.size(), 2u);
  EXPECT_EQ(+receber[1].dispensa, 1);
  EXPECT_TRUE(Le(3, E_INVALIDARG).empty());
}

TEST_F(ServidorRecPagLancamentosAutomaticosTest, RegraComValorNegativoEhRecusadaSemGravarNada)
{
  GeraLancamentosAutomaticosDemo(caminho_, "EMPRESA");
  auto regras = LancamentosAutomaticosDemo(2);
  REG_REGRA_RETENCAO inss = RegraRetencao(regras[3]);
  inss.tetoINSS.int64 = -1;
  regras[3] = std::bit_cast<tagREG_LANCAMENTO_AUTOMATICOPS>(inss);
  EXPECT_THROW(FixtureLancamentosAutomaticos(caminho_, "EMPRESA").Regras(2, regras), std::runtime_error);
  const auto lidas = Le(2);
  ASSERT_EQ(lidas.size(), 4u);
  EXPECT_EQ(+lidas[3].tetoINSS.int64, 847555LL * 100) << "the rules before stay";
}

}  // namespace
