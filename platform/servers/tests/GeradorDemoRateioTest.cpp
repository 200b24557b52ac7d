/*
 * Checks the demo's apportionments by writing them to a temporary store and reading them back
 * through LeRateiosGerenciais. Each test owns its store, so rows from one cannot reach another.
 * The first test generates the base demo before the apportionments, then looks up their accounts
 * in both charts. The second runs the apportionments alone, twice for one company, and compares
 * the two readings. The last reads a store into which nothing was generated.
 */
#include "servers/rateio/ArmazemRateio.h"
#include "servers/demo/GeradorDemoRateio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "servers/store/Armazem.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// The currency format of percentual.int64 keeps four decimals, so 100.0000 is 100 * 10000 =
// 1000000.
constexpr LONGLONG CEM_POR_CENTO = 1000000;

struct Parte {
  WORD contaGerencial;
  LONGLONG percentual;
  bool operator==(const Parte&) const = default;
};

// Keeps the stored order, so the same parts in another order compare as different.
std::vector<Parte> Partes(const RateioConta& rateio)
{
  std::vector<Parte> partes;
  for (const ParteRateio& parte : rateio.partes)
    partes.push_back({parte.contaGerencial, parte.percentual.int64});
  return partes;
}

TEST(GeradorDemoRateioTest, ContasRateadasDaDemoTemPartesNoPlanoGerencial)
{
  ArmazemTemporario armazem;
  GeraDemo(armazem.Caminho(), TamanhoDemo::Tiny);
  GeraRateiosDemo(armazem.Caminho(), EMPRESA_DEMO);
  const Armazem dados(armazem.Caminho());
  const std::string empresa(EMPRESA_DEMO);
  const std::vector<RateioConta> rateios = LeRateiosGerenciais(dados.Db(), empresa);
  // An exact count, because the loop below would pass without checking anything on an empty list.
  ASSERT_EQ(rateios.size(), 3u);

  const ArmazemPlano contabil(dados.Db(), empresa, PLANO_CONTABIL);
  const ArmazemPlano gerencial(dados.Db(), empresa, PLANO_GERENCIAL);
  const std::vector<Relacionamento> relacionamentos = contabil.LeRelacionamentos();
  for (const RateioConta& rateio : rateios) {
    SCOPED_TRACE(rateio.conta);
    // An analytic accounting account with a relationship of factor 1, so the
    // classification asks for its apportionment once.
    const std::optional<_RegContaPS> conta = contabil.LeConta(rateio.conta);
    ASSERT_TRUE(conta.has_value());
    EXPECT_EQ(conta->tipo, CONTA_ANALITICA);
    const std::string classificacao(TextoDoCampo(conta->classificacao));
    EXPECT_TRUE(std::ranges::any_of(relacionamentos, [&](const Relacionamento& relacionamento) {
      return relacionamento.classificacao == classificacao && relacionamento.fator == 1;
    })) << classificacao;

    // Summed as integers, so nothing is rounded away: three parts of 333333 give 999999 and fail,
    // while 333333 + 333333 + 333334 passes.
    LONGLONG total = 0;
    for (const ParteRateio& parte : rateio.partes) {
      const std::optional<_RegContaPS> destino = gerencial.LeConta(parte.contaGerencial);
      ASSERT_TRUE(destino.has_value()) << parte.contaGerencial;
      EXPECT_EQ(destino->tipo, CONTA_ANALITICA) << parte.contaGerencial;
      total += parte.percentual.int64;
    }
    EXPECT_EQ(total, CEM_POR_CENTO);
  }
}

TEST(GeradorDemoRateioTest, GerarDeNovoNaoDuplicaENaoTocaOutraEmpresa)
{
  ArmazemTemporario armazem;
  GeraRateiosDemo(armazem.Caminho(), "OUTRA");
  GeraRateiosDemo(armazem.Caminho(), EMPRESA_DEMO);
  // This connection stays open across the second generation, so the later reading must see rows
  // committed after it was opened.
  const Armazem dados(armazem.Caminho());
  const std::vector<RateioConta> primeira = LeRateiosGerenciais(dados.Db(), EMPRESA_DEMO);
  GeraRateiosDemo(armazem.Caminho(), EMPRESA_DEMO);
  const std::vector<RateioConta> segunda = LeRateiosGerenciais(dados.Db(), EMPRESA_DEMO);
  // Fatal on a mismatch, since the loop indexes segunda with the positions of primeira.
  ASSERT_EQ(segunda.size(), primeira.size());
  for (std::size_t i = 0; i < primeira.size(); ++i) {
    EXPECT_EQ(segunda[i].conta, primeira[i].conta);
    EXPECT_EQ(Partes(segunda[i]), Partes(primeira[i]));
  }
  EXPECT_EQ(LeRateiosGerenciais(dados.Db(), "OUTRA").size(), primeira.size());
  EXPECT_TRUE(LeRateiosGerenciais(dados.Db(), "NENHUMA").empty());
}

TEST(GeradorDemoRateioTest, ArmazemSemATabelaNaoTemRateios)
{
  ArmazemTemporario armazem;
  const Armazem dados(armazem.Caminho());
  EXPECT_TRUE(LeRateiosGerenciais(dados.Db(), EMPRESA_DEMO).empty());
}

}  // namespace
