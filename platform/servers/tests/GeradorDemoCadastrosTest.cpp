/*
 * Generates a tiny demo company for each test and checks that the servers and the store give back
 * usable register data. The first test lists customers and suppliers through the chart-of-accounts
 * server, compares their numbers with the summary the generator returned, then follows each
 * customer through the store to its person, categories and linked entry. The second asks the
 * branch server for its period and adds up the financial positions of the same customers. Each
 * server must be initialised with the demo company before it is queried, and is released once its
 * answers are in.
 */
#include "servers/demo/GeradorDemo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "servers/store/Armazem.h"
#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/categoria/ArmazemCategoria.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/store/Consulta.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/IQVYH_Filial.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

REG_INICIALIZA_PS SessaoPlano()
{
  // The record starts zeroed because memcpy brings no terminator with the company name: the zeros
  // after it end the text. The name has to fit the field, as nothing here checks its length.
  REG_INICIALIZA_PS sessao{};
  std::memcpy(sessao.empresa, EMPRESA_DEMO.data(), EMPRESA_DEMO.size());
  sessao.tipo = PLANO_CONTABIL;
  return sessao;
}

// Copies the server's list into a vector and frees the server's block, so callers own no COM
// memory. A call that yields no block gives an empty list, and a failed call is also reported as a
// test failure.
std::vector<LONG> ListaContas(IQVPQ_Plano* plano, LONG mascara)
{
  BstrPtr tipos(SysAllocString(u"AS"));
  BLOCO_LISTA<LONG>* bloco = nullptr;
  EXPECT_EQ(plano->BuscaListaContas(mascara, tipos.get(), &bloco), S_OK);
  if (bloco == nullptr)
    return {};
  const LONG* numeros = bloco->itens.Resolve();
  std::vector<LONG> lista(numeros, numeros + bloco->quantidade);
  // The item array goes first, because the pointer to it is held in the block freed next.
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  return lista;
}

class GeradorDemoCadastrosTest : public ::testing::Test {
 protected:
  void SetUp() override { resumo_ = GeraDemo(armazem_.Caminho(), TamanhoDemo::Tiny); }

  ArmazemTemporario armazem_;
  ResumoDemo resumo_;
};

// What the register listing asks of the demo: the customers for kind 4, the
// suppliers for kind 8, each a person of the register with named categories.
TEST_F(GeradorDemoCadastrosTest, ListagensDosTipos4E8DaoClientesEFornecedores)
{
  IQVPQ_Plano* const plano = CriaServidor<IQVPQ_Plano>(CLSID_QVPQ_Plano, IID_IQVPQ_Plano);
  ASSERT_EQ(plano->Inicializa(SessaoPlano()), S_OK);
  const std::vector<LONG> clientes = ListaContas(plano, 4);
  const std::vector<LONG> fornecedores = ListaContas(plano, 8);
  EXPECT_EQ(static_cast<LONG>(clientes.size()), resumo_.clientes);
  EXPECT_EQ(static_cast<LONG>(fornecedores.size()), resumo_.fornecedores);
  // A mask of 0 must list more accounts than the customers and suppliers together, so the plan
  // also has accounts of other kinds.
  EXPECT_GT(ListaContas(plano, 0).size(), clientes.size() + fornecedores.size());
  plano->Release();

  const Armazem armazem(armazem_.Caminho());
  const ArmazemPlano contas(armazem.Db(), std::string(EMPRESA_DEMO));
  const ArmazemCadastroCFRT cadastro(armazem.Db(), std::string(EMPRESA_DEMO));
  const ArmazemCategoria categorias(armazem.Db(), std::string(EMPRESA_DEMO));
  for (WORD nivel = NIVEL_CATEGORIA_1; nivel <= NIVEL_CATEGORIA_3; ++nivel)
    EXPECT_TRUE(categorias.LeCategoria(LISTA_CATEGORIAS, nivel)) << nivel;
  // Being a set, it counts a category once however many customers share it.
  std::set<WORD> usadas;
  int ligados = 0;
  int semNumero = 0;
  int bloqueados = 0;
  for (const LONG numero : clientes) {
    const std::optional<_RegContaPS> conta = contas.LeConta(numero);
    ASSERT_TRUE(conta);
    // Titles, entries and cheques name a person by the number LeCFRT reads.
    EXPECT_EQ(conta->codigoCadastro, numero);
    const std::optional<PessoaCadastro> pessoa = cadastro.LePessoa(conta->codigoCadastro);
    ASSERT_TRUE(pessoa) << numero;
    EXPECT_NE(pessoa->principal.tipo & CFRT_TIPO_CLIENTE, 0);
    EXPECT_NE(pessoa->principal.valores266[0], 0);  // activation date
    for (int nivel = 0; nivel < 3; ++nivel) {
      // The three levels sit at indices 2, 3 and 4 of the array. A 0 means the person has no
      // category at that level and is skipped.
      const WORD codigo = pessoa->principal.valores266[2 + nivel];
      if (codigo != 0) {
        EXPECT_TRUE(categorias.LeCategoria(LISTA_CATEGORIAS, codigo)) << codigo;
        usadas.insert(codigo);
      }
    }
    const WORD ligado = pessoa->registro23.valor24;
    if (ligado != 0) {
      ++ligados;
      EXPECT_TRUE(contas.LeConta(ligado)) << ligado;  // LeCFRT reads the linked entry by it
    }
    semNumero += pessoa->endereco.numero == 0 ? 1 : 0;
    bloqueados += (pessoa->principal.opcoes86 & 0x04) != 0 ? 1 : 0;
  }
  // These totals keep the conditional checks above from passing without having run. More than 3
  // distinct categories means that at least one level offers a choice.
  EXPECT_GT(usadas.size(), 3u);
  EXPECT_GT(ligados, 0);
  EXPECT_GT(semNumero, 0);
  EXPECT_GT(bloqueados, 0);
}

TEST_F(GeradorDemoCadastrosTest, PeriodoPadraoEPosicaoComValoresReais)
{
  IQVYH_Filial* const filiais = CriaInicializado<IQVYH_Filial>(CLSID_QVYH_Filial, IID_IQVYH_Filial, u"DEMO");
  REG_PERIODO_FILIAL periodo{};
  ASSERT_EQ(filiais->BuscaPeriodo(&periodo), S_OK);
  EXPECT_EQ(periodo.ultimaData, HojeDemo());
  EXPECT_LT(periodo.primeiraData, periodo.ultimaData);
  filiais->Release();

  // Some customer owes something on the demo's today.
  IQVPQ_Plano* const plano = CriaServidor<IQVPQ_Plano>(CLSID_QVPQ_Plano, IID_IQVPQ_Plano);
  ASSERT_EQ(plano->Inicializa(SessaoPlano()), S_OK);
  const std::vector<LONG> clientes = ListaContas(plano, 4);
  plano->Release();
  IQVZR_RecPag* const recPag = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag, u"DEMO");
  LONGLONG emitido = 0;
  for (const LONG cliente : clientes) {
    REG_FILTRO_FINANCEIRO filtro{};
    // The filter holds the code as a WORD, so the cast preserves account numbers only up to 65535.
    filtro.codigo = static_cast<WORD>(cliente);
    filtro.dataFinal = HojeDemo();
    REG_POSICAO_FINANCEIRA posicao{};
    ASSERT_EQ(recPag->BuscaPosicaoFinanceira(filtro, &posicao), S_OK);
    // A single customer may have nothing issued; only the sum over all of them has to be positive.
    emitido += posicao.emitido.int64;
  }
  EXPECT_GT(emitido, 0);
  recPag->Release();
}

}  // namespace
