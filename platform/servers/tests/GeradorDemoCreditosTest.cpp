// The demo company's customers with credits from returns: some credits are
// used in part, each use on a receivable of the same customer settled
// after the credit, and no credit is used beyond its value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// Width of the month-and-year part in the low bits of codigoMensal; (1 << 12) - 1 gives the mask
// 4095.
constexpr int BITS_MES_ANO = 12;

class GeradorDemoCreditosTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so its tests share one generated store. The store is opened
  // only after GeraDemo has filled the file.
  static void SetUpTestSuite()
  {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's data.
    pasta_ = std::make_unique<std::filesystem::path>(std::filesystem::temp_directory_path() /
                                                     ("demo-creditos-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*pasta_);
    const std::string caminho = (*pasta_ / "dados.db").string();
    GeraDemo(caminho, TamanhoDemo::Demo);
    armazem_ = std::make_unique<Armazem>(caminho);
  }
  static void TearDownTestSuite()
  {
    // The store is closed before its folder is removed, and the path is dropped last because
    // remove_all still needs it. With the error code, a failed removal doesn't throw.
    armazem_.reset();
    std::error_code erro;
    std::filesystem::remove_all(*pasta_, erro);
    pasta_.reset();
  }

  static std::set<LONG> ClientesComCredito()
  {
    std::set<LONG> clientes;
    Consulta consulta(armazem_->Db(), "SELECT DISTINCT pessoa FROM credito WHERE empresa = ?", std::string(EMPRESA_DEMO));
    while (consulta.Proxima())
      clientes.insert(static_cast<LONG>(consulta.Inteiro(0)));
    return clientes;
  }

  // Static because the suite's set-up runs before any fixture object exists.
  static std::unique_ptr<std::filesystem::path> pasta_;
  static std::unique_ptr<Armazem> armazem_;
};

std::unique_ptr<std::filesystem::path> GeradorDemoCreditosTest::pasta_;
std::unique_ptr<Armazem> GeradorDemoCreditosTest::armazem_;

TEST_F(GeradorDemoCreditosTest, ClientesComCreditosUsadosEmParte)
{
  const ArmazemRecPag recPag(armazem_->Db(), std::string(EMPRESA_DEMO));
  int usadosEmParte = 0;
  for (const LONG cliente : ClientesComCredito()) {
    for (const LONG chave : recPag.SelecionaCreditos(cliente, 0, 0)) {
      const REG_CREDITO_PS credito = *recPag.LeCredito(chave);
      LONGLONG usado = 0;
      for (const REG_USO_CREDITO& uso : recPag.LeUsosCredito(chave)) {
        // A use names its settlement by month and number, and the settlement in turn names the
        // title. Both links must resolve before the customer, dates and values can be compared.
        std::optional<tagREG_BAIXAPS> baixa = recPag.LeBaixa(uso.mesAno, uso.numeroBaixa);
        ASSERT_TRUE(baixa.has_value()) << "credit " << chave;
        // After this call only numeric fields of the settlement are read, none of its texts.
        LiberaTextos(std::span(&*baixa, 1));
        const std::optional<tagREG_RECPAGPS> titulo = recPag.LeTitulo(baixa->mesAno, baixa->numeroTitulo);
        ASSERT_TRUE(titulo.has_value()) << "credit " << chave;
        EXPECT_EQ(titulo->tipo, 'R') << "credit " << chave;
        EXPECT_EQ(LONG{titulo->clienteFornecedor}, cliente) << "credit " << chave;
        EXPECT_GE(WORD{baixa->dataBaixa}, WORD{credito.data}) << "credit " << chave;
        EXPECT_LE(LONGLONG{uso.valorUsado.int64}, LONGLONG{baixa->valorPrincipal.int64}) << "credit " << chave;
        usado += uso.valorUsado.int64;
      }
      EXPECT_LE(usado, LONGLONG{credito.valor.int64}) << "credit " << chave;
      // The stored balance must agree with the uses added up here: a credit of 1000 with uses of
      // 300 and 200 must show 500.
      EXPECT_EQ(recPag.LeSaldoCredito(chave).int64, credito.valor.int64 - usado) << "credit " << chave;
      // Counts only credits with something used and something left. Unused and fully used ones
      // pass the checks above but don't add to the total required at the end.
      if (usado > 0 && usado < credito.valor.int64 && credito.codigoMensal != 0) {
        ++usadosEmParte;
        // The low 12 bits of the code must be the month and year of the credit's own date.
        EXPECT_EQ(static_cast<WORD>(credito.codigoMensal & ((1 << BITS_MES_ANO) - 1)), MesAnoDaData(credito.data))
            << "credit " << chave;
      }
    }
  }
  // Without this minimum the test would pass on a store with no credits at all, since the loops
  // would never run.
  EXPECT_GE(usadosEmParte, 3);
}

}  // namespace
