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
#include "servers/tests/ArmazemTemporario.h"
#include "servers/demo/GeradorDemoLancamentosAutomaticos.h"
#include "servers/fixtures/FixtureLancamentosAutomaticos.h"
#include "servers/interfaces/RegistrosRetencoes.h"
#include "servers/recpag/ServidorRecPag.h"

namespace {

// Le reads the rules of one kind back through the server, while the tests write them to the store
// directly with the demo generator or the fixture.
class ServidorRecPagLancamentosAutomaticosTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    servidor_ = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  }
  void TearDown() override
  {
    if (servidor_ != nullptr) servidor_->Release();
  }

  // Reads the rules of a kind as plain records and frees the server's memory. The status is
  // checked here, so a caller expecting a refusal passes it as esperado and gets an empty list.
  std::vector<REG_REGRA_RETENCAO> Le(LONG tipo, HRESULT esperado = S_OK)
  {
    BLOCO_LISTA<tagREG_LANCAMENTO_AUTOMATICOPS>* bloco = nullptr;
    EXPECT_EQ(servidor_->BuscaLancamentosAutomaticos(tipo, &bloco), esperado);
    std::vector<REG_REGRA_RETENCAO> regras;
    if (bloco == nullptr) return regras;
    // The array may be null when there are no rules, so it is tested before the loop.
    if (const auto* itens = bloco->itens.Resolve())
      for (WORD i = 0; i < bloco->quantidade; ++i) regras.push_back(RegraRetencao(itens[i]));
    // Items and block are separate allocations. CoTaskMemFree accepts null, so an empty list needs
    // no special case.
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
    return regras;
  }

  ArmazemTemporario armazem_;
  IQVZR_RecPag* servidor_ = nullptr;
};

TEST_F(ServidorRecPagLancamentosAutomaticosTest, CadaTipoLeAsSuasRegrasComOTetoDoINSS)
{
  EXPECT_TRUE(Le(2).empty()) << "a store without rules";
  GeraLancamentosAutomaticosDemo(armazem_.Caminho(), "EMPRESA");
  const auto pagar = Le(2);
  ASSERT_EQ(pagar.size(), 4u);
  EXPECT_STREQ(pagar[0].codigo, "1708");
  // The amount is in cents times 100, since CY carries four decimals: 1000 cents are 10.00. The
  // unary plus passes a copy of the field, so the macro binds no reference to the record.
  EXPECT_EQ(+pagar[0].valorMinimo.int64, 1000LL * 100);
  EXPECT_EQ(+pagar[3].mascara, 4);
  EXPECT_EQ(+pagar[3].tetoINSS.int64, 847555LL * 100) << "8.475,55 as the store keeps it";
  const auto receber = Le(4);
  ASSERT_EQ(receber.size(), 2u);
  EXPECT_EQ(+receber[1].dispensa, 1);
  // Kind 3 is refused as an argument, unlike a known kind without rules, which gives S_OK and an
  // empty list.
  EXPECT_TRUE(Le(3, E_INVALIDARG).empty());
}

TEST_F(ServidorRecPagLancamentosAutomaticosTest, RegraComValorNegativoEhRecusadaSemGravarNada)
{
  GeraLancamentosAutomaticosDemo(armazem_.Caminho(), "EMPRESA");
  // The first three rules stay valid and only the ceiling of the last turns negative, so writing
  // them one by one would show as a partial change.
  auto regras = LancamentosAutomaticosDemo(2);
  REG_REGRA_RETENCAO inss = RegraRetencao(regras[3]);
  inss.tetoINSS.int64 = -1;
  // bit_cast turns the edited view back into the stored record. It compiles only while both types
  // have the same size.
  regras[3] = std::bit_cast<tagREG_LANCAMENTO_AUTOMATICOPS>(inss);
  EXPECT_THROW(FixtureLancamentosAutomaticos(armazem_.Caminho(), "EMPRESA").Regras(2, regras), std::runtime_error);
  const auto lidas = Le(2);
  // The four rules and the old ceiling are still there, so the refused write neither removed nor
  // replaced anything.
  ASSERT_EQ(lidas.size(), 4u);
  EXPECT_EQ(+lidas[3].tetoINSS.int64, 847555LL * 100) << "the rules before stay";
}

}  // namespace
