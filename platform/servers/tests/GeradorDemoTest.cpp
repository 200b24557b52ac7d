#include "servers/demo/GeradorDemo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "servers/demo/PessoasDemo.h"
#include "servers/store/Armazem.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/store/Consulta.h"
#include "servers/tesouraria/ServidorTesouraria.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// FNV-1a over every row of the store's tables, in the order written.
std::uint64_t HashDasLinhas(const std::string& caminho)
{
  static constexpr const char* CONSULTAS[] = {
      "SELECT * FROM filial ORDER BY rowid",          "SELECT * FROM pessoa ORDER BY rowid",
      "SELECT * FROM titulo ORDER BY rowid",          "SELECT * FROM baixa ORDER BY rowid",
      "SELECT * FROM retencao ORDER BY rowid",        "SELECT * FROM recibo ORDER BY rowid",
      "SELECT * FROM recibo_item ORDER BY rowid",     "SELECT * FROM lancamento ORDER BY rowid",
      "SELECT * FROM contas ORDER BY rowid",          "SELECT * FROM valor ORDER BY rowid",
      "SELECT * FROM valor_descricao ORDER BY rowid", "SELECT * FROM baixa_adiantamento ORDER BY rowid",
      "SELECT * FROM cheque_terceiro ORDER BY rowid", "SELECT * FROM cheque_situacao ORDER BY rowid",
      "SELECT * FROM cfrt ORDER BY rowid",            "SELECT * FROM categoria ORDER BY rowid",
      "SELECT * FROM periodo ORDER BY rowid",
  };
  constexpr int COLUNAS = 12;  // more than any table has: the others read as empty
  const Armazem armazem(caminho);
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char* sql : CONSULTAS) {
    Consulta consulta(armazem.Db(), sql);
    while (consulta.Proxima())
      for (int coluna = 0; coluna < COLUNAS; ++coluna) {
        for (const char byte : consulta.Blob(coluna) + '|')
          hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
      }
  }
  return hash;
}

TEST(GeradorDemo, TinyDeterministico)
{
  const ArmazemTemporario primeiro;
  const ResumoDemo resumo = GeraDemo(primeiro.Caminho(), TamanhoDemo::Tiny);
  EXPECT_GT(resumo.baixas, 0);
  EXPECT_GT(resumo.recibos, 0);
  EXPECT_GT(resumo.cheques, 0);
  const std::uint64_t hash = HashDasLinhas(primeiro.Caminho());

  const std::string copia = primeiro.Caminho() + ".2";
  GeraDemo(copia, TamanhoDemo::Tiny);
  EXPECT_EQ(HashDasLinhas(copia), hash);  // the same seed and size: the same rows
  const std::string outra = primeiro.Caminho() + ".3";
  GeraDemo(outra, TamanhoDemo::Tiny, SEMENTE_DEMO + 1);
  EXPECT_NE(HashDasLinhas(outra), hash);

  // A second run into the same store would duplicate the appended rows.
  EXPECT_THROW(GeraDemo(primeiro.Caminho(), TamanhoDemo::Tiny), std::runtime_error);
  EXPECT_EQ(HashDasLinhas(primeiro.Caminho()), hash);
}

// What a report would ask of the demo: every entry dated inside the window
// and up to today, readable through the treasury server.
TEST(GeradorDemo, LancamentosDentroDaJanelaELidosPeloServidor)
{
  const ArmazemTemporario armazem;
  const ResumoDemo resumo = GeraDemo(armazem.Caminho(), TamanhoDemo::Tiny);
  IQVZR_Tesouraria* const servidor =
      CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria, u"DEMO");
  LONG quantidade = 0;
  ASSERT_EQ(servidor->BuscaQuantidade(REG_FILTRO_TESOURARIA{}, nullptr, nullptr, &quantidade), S_OK);
  ASSERT_EQ(quantidade, resumo.lancamentos);
  std::vector<tagREG_TESOURARIAPS> lancamentos(static_cast<std::size_t>(quantidade));
  ASSERT_EQ(servidor->BuscaRegistros(quantidade, nullptr, lancamentos.data()), S_OK);
  for (const tagREG_TESOURARIAPS& lancamento : lancamentos) {
    EXPECT_GE(lancamento.dataLancamento, DataCompacta(1, 1, 1927));
    EXPECT_LE(lancamento.dataLancamento, HojeDemo());
    EXPECT_LE(lancamento.dataDisponibilidade, HojeDemo());
  }
  servidor->Release();
}

// The benchmark sizes by name, and their persons: the first 4,000
// customers and 5,000 suppliers keep the codes of the smaller sizes, the
// rest go on in ranges of their own, every code a WORD and of its kind.
TEST(GeradorDemo, TamanhosDeBenchmarkECodigosDasPessoas)
{
  EXPECT_EQ(TamanhoDoNome("100k"), TamanhoDemo::CemMil);
  EXPECT_EQ(TamanhoDoNome("1m"), TamanhoDemo::UmMilhao);
  EXPECT_EQ(TamanhoDoNome("10m"), std::nullopt);
  struct Caso {
    LONG indice;
    LONG cliente;
    LONG fornecedor;
  };
  const Caso casos[] = {{0, 1001, 5001}, {3999, 5000, 9000}, {4000, 10001, 9001},
                        {4999, 11000, 10000}, {5000, 11001, 40001}, {13999, 20000, 49000}};
  for (const Caso& caso : casos) {
    EXPECT_EQ(CodigoClienteDemo(caso.indice), caso.cliente) << caso.indice;
    EXPECT_EQ(CodigoFornecedorDemo(caso.indice), caso.fornecedor) << caso.indice;
    EXPECT_LE(CodigoFornecedorDemo(caso.indice), 0xFFFF);
  }
  // Every third customer is a natural person, in either range; suppliers never.
  EXPECT_TRUE(PessoaFisicaDemo(CodigoClienteDemo(2)));
  EXPECT_TRUE(PessoaFisicaDemo(CodigoClienteDemo(4001)));
  EXPECT_FALSE(PessoaFisicaDemo(CodigoClienteDemo(4000)));
  EXPECT_FALSE(PessoaFisicaDemo(CodigoFornecedorDemo(5002)));
  EXPECT_NE(NomePessoaDemo(CodigoClienteDemo(4000)), NomePessoaDemo(CodigoFornecedorDemo(5000)));
}

}  // namespace
