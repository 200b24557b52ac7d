// The register listing over a store with one damaged page: it answers the
// store's failure and writes no report, instead of a report with the rows
// the servers could not read missing or wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/store/FalhaArmazem.h"
#include "servers/tests/ArmazemDanificado.h"

namespace {

class ArmazemDanificadoTest : public AmbienteCadastroCFRT {
 protected:
  void SetUp() override
  {
    AmbienteCadastroCFRT::SetUp();
    GeraDemo(Caminho(), TamanhoDemo::Tiny);
    std::filesystem::copy_file(Caminho(), Intacto());
  }

  std::string Intacto() const { return Caminho() + ".intacto"; }

  // The store as generated, its page of `tabela` damaged when one is named.
  void RestauraArmazem(const char* tabela) const
  {
    std::filesystem::remove(Caminho() + "-wal");
    std::filesystem::remove(Caminho() + "-shm");
    std::filesystem::copy_file(Intacto(), Caminho(), std::filesystem::copy_options::overwrite_existing);
    if (tabela != nullptr)
      DanificaPagina(Caminho(), tabela);
  }

  HRESULT ListaClientes() const
  {
    std::filesystem::remove(m_pasta.Raiz() + "/c/Relatorios/" + ARQUIVO_TESTE);
    PedidoCadastro pedido;
    pedido.reg.iDataFinal = HojeDemo();
    RelatorioCadastro relatorio(std::string(EMPRESA_DEMO).c_str());
    return relatorio.CadastroCFRT(&pedido.reg);
  }
};

TEST_F(ArmazemDanificadoTest, PaginaDanificadaFalhaOPedidoSemGerarArquivo)
{
  RestauraArmazem(nullptr);
  ASSERT_EQ(ListaClientes(), S_OK);
  ASSERT_TRUE(RelatorioGerado());
  // The titles (the financial position), the register and the plan.
  for (const char* tabela : {"titulo", "cfrt", "conta"}) {
    SCOPED_TRACE(tabela);
    RestauraArmazem(tabela);
    EXPECT_EQ(ListaClientes(), E_ARMAZEM_DANIFICADO);
    EXPECT_FALSE(RelatorioGerado());
  }
}

}  // namespace
