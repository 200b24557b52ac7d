/*
 * Checks how CDadosClassificacao splits an account line into management lines by percentage. SetUp
 * writes the demo company into a temporary store, reads its apportionments back and loads them
 * into roteiro_, which answers for the connection that dados_ is initialised with. Each test then
 * adds one account line and compares the management lines it produced, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CDadosClassificacao.h"
#include "davrelio/RoteiroRateio.h"
#include "servers/store/Armazem.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/rateio/ArmazemRateio.h"
#include "servers/demo/GeradorDemoRateio.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr LONGLONG kUm = 10000;  // one unit of currency in ten-thousandths
constexpr WORD kEmpresaDemo = 1;

struct Gerencial {
  WORD conta;
  LONGLONG valor;
  LONGLONG valorNota;
  bool operator==(const Gerencial&) const = default;
};

// The demo company's apportionment as the management-apportionment library
// answers it for the company's connection.
class RateioGerencialDemoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    GeraDemo(armazem_.Caminho(), TamanhoDemo::Tiny);
    GeraRateiosDemo(armazem_.Caminho(), EMPRESA_DEMO);
    const Armazem dados(armazem_.Caminho());
    // Must follow GeraRateiosDemo, whose rows are read here, and passes the percentages on
    // unchanged, so the tests exercise the generated demo data.
    for (const RateioConta& rateio : LeRateiosGerenciais(dados.Db(), EMPRESA_DEMO)) {
      RoteiroConta roteiro;
      for (const ParteRateio& parte : rateio.partes)
        roteiro.parcelas.push_back(ParcelaRateio::Percentual(parte.contaGerencial, parte.percentual));
      roteiro.relacionamentos = 1;
      roteiro.prefixos = {"1"};
      roteiro_.DefineConta(rateio.conta, roteiro);
    }
    ASSERT_EQ(dados_.Inicializa(conexao_, kEmpresaDemo, 0, 0, 0, 0), S_OK);
  }

  std::vector<Gerencial> Adiciona(WORD conta, LONGLONG valor, LONGLONG valorNota)
  {
    REG_ZR_CONTABIL linha{};
    linha.vValor = CyDe(valor);
    linha.vValorNota = CyDe(valorNota);
    linha.iConta = conta;
    linha.iFilial = 1;
    EXPECT_EQ(dados_.AdicionaConta(linha, HojeDemo(), true, "", true), S_OK);
    std::vector<Gerencial> gerenciais;
    // Reads the last account in the list, relying on AdicionaConta having just appended it.
    for (const REG_ZR_GERENCIAL& gerencial : dados_.GetConta(dados_.GetNumeroContas() - 1).Gerenciais())
      gerenciais.push_back({WORD{gerencial.iContaGerencial}, CY(gerencial.vValor).int64,
                            CY(gerencial.vValorNota).int64});
    return gerenciais;
  }

  ArmazemTemporario armazem_;
  const CString conexao_{std::string(EMPRESA_DEMO).c_str()};
  // Built from conexao_, so it has to stay declared after it.
  RoteiroRateio roteiro_{conexao_, kEmpresaDemo};
  CDadosClassificacao dados_;
};

TEST_F(RateioGerencialDemoTest, DespesaNegativaSeDivideSessentaQuarentaComOSinal)
{
  EXPECT_EQ(Adiciona(61, -100 * kUm, -50 * kUm),
            (std::vector<Gerencial>{{3, -60 * kUm, -30 * kUm}, {2, -40 * kUm, -20 * kUm}}));
  EXPECT_EQ(dados_.GetConta(0).GetValor().int64, -100 * kUm);
}

TEST_F(RateioGerencialDemoTest, TresPartesFechamONumeroComOCentavoNaUltima)
{
  // A third of 100.00 is cut to 33.33 (333300 units) twice, and the last line takes the remaining
  // 33.34, so the parts add up to the whole. The note value of 10.00 splits likewise into 3.33,
  // 3.33 and 3.34.
  EXPECT_EQ(Adiciona(62, 100 * kUm, 10 * kUm),
            (std::vector<Gerencial>{{4, 333300, 33300}, {3, 333300, 33300}, {2, 333400, 33400}}));
}

TEST_F(RateioGerencialDemoTest, ContaSemRateioFicaSemLinhasGerenciais)
{
  // The helper also expects S_OK, so an account without apportionment is accepted and not treated
  // as an error.
  EXPECT_TRUE(Adiciona(11, 100 * kUm, 100 * kUm).empty());  // cash is not apportioned
}

}  // namespace
