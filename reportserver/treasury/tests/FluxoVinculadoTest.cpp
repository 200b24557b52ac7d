// The cash flow by classification over a link table: the items as lines,
// each accounting line reaching the items its account is linked to with the
// link's sign (an account linked to two items with opposite signs), a
// summing item taking in its items, a payable partly paid under a negative
// link, and with the accounts under each item shown (the first item's too)
// repeating its amounts without touching the day's balance. Two lines are
// recomputed from the store's rows as an accountant would.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "reportserver/treasury/CRelatorioFluxoClassificacao.h"
#include "reportserver/treasury/tests/AmbienteFluxo.h"
#include "servers/fixtures/FixtureVinculos.h"
#include "servers/plano/ServidorPlano.h"
#include "servers/vinculos/ServidorVinculos.h"

namespace {

constexpr char CAMPOS_DIARIOS[] =
    "campo=101|Conta|60|E\ncampo=102|Nome|52|E\ncampo=103|D1|22|D\ncampo=104|D2|22|D\ncampo=105|D3|22|D\n"
    "campo=106|D4|22|D\ncampo=107|D5|22|D\ncampo=108|D6|22|D\ncampo=109|D7|22|D\ncampo=110|D8|22|D\n"
    "campo=117|Total|22|D\n";
constexpr LONG POSICAO_PLANO = 1;
constexpr WORD SINAL_POSITIVO = 1;
constexpr WORD SINAL_NEGATIVO = 2;

enum : LONG { ITEM_RECEITAS = 1, ITEM_DESPESAS = 2, ITEM_RESULTADO = 3, ITEM_CUSTOS = 4 };

REG_CONTA_VINCULADA Item(LONG numero, std::string_view classificacao, std::string_view nome, BYTE tipo,
                         WORD superior)
{
  REG_CONTA_VINCULADA item{};
  item.numero = numero;
  std::memcpy(item.nome, nome.data(), nome.size());
  std::memcpy(item.classificacao, classificacao.data(), classificacao.size());
  item.superior = superior;
  item.tipo = tipo;
  return item;
}

class FluxoVinculadoTest : public AmbienteFluxo {
 protected:
  void SetUp() override
  {
    AmbienteFluxo::SetUp();
    Leiaute("FCC", CAMPOS_DIARIOS);
    {
      FixtureVinculos vinculos(Caminho(), EMPRESA_SALDOS);
      vinculos.Item('X', Item(ITEM_RECEITAS, "1.1", "Receitas", CONTA_ANALITICA, ITEM_RESULTADO));
      vinculos.Item('X', Item(ITEM_DESPESAS, "1.2", "Despesas", CONTA_ANALITICA, ITEM_RESULTADO));
      vinculos.Item('X', Item(ITEM_RESULTADO, "1", "Resultado", CONTA_TOTALIZADORA, 0));
      vinculos.Item('X', Item(ITEM_CUSTOS, "2", "Custos fixos", CONTA_ANALITICA, 0));
      vinculos.Vinculo(ITEM_RECEITAS, CONTA_VENDAS, SINAL_POSITIVO);
      vinculos.Vinculo(ITEM_RECEITAS, CONTA_SERVICOS, SINAL_POSITIVO);
      vinculos.Vinculo(ITEM_DESPESAS, CONTA_ALUGUEL, SINAL_NEGATIVO);
      vinculos.Vinculo(ITEM_DESPESAS, CONTA_TARIFAS, SINAL_NEGATIVO);
      vinculos.Vinculo(ITEM_CUSTOS, CONTA_ALUGUEL, SINAL_POSITIVO);
    }
    // A payable of 400 due 10/03, 100 of it paid on 05/03.
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_RECPAGPS pagar = NovoTitulo(22, 'P', D(26, 2), 400 * REAIS);
    pagar.vencimento = D(10, 3);
    pagar.filial = 1;
    pagar.valorBaixado.int64 = 100 * REAIS;
    pagar.quantidadeBaixas = 1;
    fixture.Titulo(pagar);
    fixture.Contas(ORIGEM_PAGAR, ChaveDoTitulo(pagar), Classificacao(2, 400, CONTA_TARIFAS));
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = 2;
    baixa.dataBaixa = D(5, 3);
    baixa.valorPrincipal.int64 = 100 * REAIS;
    baixa.banco = 5;
    fixture.Baixa(pagar, baixa);
  }

  HRESULT Executa(WORD oQue = FLUXO_TODOS, WORD comContas = 0)
  {
    return ExecutaFluxo<CRelatorioFluxoClassificacao>(10, [&](REG_VEDROLPS& pedido) {
      pedido.lPosicaoPlano = POSICAO_PLANO;
      pedido.iPaginaInicial = comContas;
      pedido.iPonteiroHistorico = oQue;
    });
  }

  // The data lines in order: first cell, second cell and the period cells.
  std::vector<std::vector<std::string>> Linhas() const { return LinhasDeDados(Relatorio("fluxo.txt")); }
};

// day:              02/03   03/03       04/03     05/03     06/03     09/03    10/03     11/03     total
TEST_F(FluxoVinculadoTest, ItensComOSinalDoVinculo)
{
  ASSERT_EQ(Executa(), S_OK);
  const auto linhas = PorTitulo();
  const std::map<std::string, Valores> esperado = {
      {"1.1", {"0,00", "1.000,00", "0,00", "0,00", "200,00", "50,00", "300,00", "0,00", "1.550,00"}},
      // Rent and fees linked with the negative sign; the payable of 400
      // counts -400 less the -100 it paid.
      {"1.2", {"0,00", "0,00", "-300,00", "-100,00", "0,00", "-120,00", "-300,00", "0,00", "-820,00"}},
      {"1", {"0,00", "1.000,00", "-300,00", "-100,00", "200,00", "-70,00", "0,00", "0,00", "730,00"}},
      // Rent linked here with the positive sign.
      {"2", {"0,00", "0,00", "300,00", "0,00", "0,00", "0,00", "0,00", "0,00", "300,00"}},
      {"SALDO NO DIA", {"0,00", "1.000,00", "0,00", "-100,00", "200,00", "-70,00", "0,00", "0,00", " "}},
  };
  for (const auto& [titulo, valores] : esperado) {
    SCOPED_TRACE(titulo);
    ASSERT_TRUE(linhas.contains(titulo));
    EXPECT_EQ(Periodos(linhas.at(titulo)), valores);
  }
  EXPECT_FALSE(linhas.contains("ENTRADA DE RECURSOS"));
  EXPECT_FALSE(linhas.contains("ENTRADAS POR TRANSFERÊNCIAS ENTRE CONTAS CORRENTES"));
}

// With the accounts under each item: the first item's accounts are shown
// too, and the day's balance is the items' alone.
TEST_F(FluxoVinculadoTest, ContasSobCadaItemIgualAoEsperado)
{
  ASSERT_EQ(Executa(FLUXO_TODOS, 1), S_OK);
  EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/fluxo-vinculado-contas.txt"), Relatorio("fluxo.txt")));
  // The lines after the opening balance.
  std::vector<std::string> ordem;
  for (const auto& linha : Linhas())
    if (!linha.at(0).starts_with("SALDO INICIAL") && !linha.at(0).starts_with("C/C"))
      ordem.push_back(linha.at(0) + "|" + linha.at(1));
  const std::vector<std::string> esperada = {"1.1|Receitas",  "3.1|   Vendas",   "3.2|   Serviços", "1.2|Despesas",
                                             "4.1|   Aluguel", "4.2|   Tarifas",  "1|Resultado",      "2|Custos fixos",
                                             "4.1|   Aluguel", "SALDO NO DIA| ", "SALDO ACUMULADO| "};
  EXPECT_EQ(ordem, esperada);
}

// Receitas and Despesas realised, from the store's entries and settlements
// and its links, to the cent.
TEST_F(FluxoVinculadoTest, DuasLinhasBatemComOContador)
{
  ASSERT_EQ(Executa(FLUXO_REALIZADO), S_OK);
  ContadorFluxo contador(Caminho());
  contador.SomaLancamentos();
  contador.SomaBaixasPelaClassificacao();
  const Armazem armazem(Caminho(), ModoArmazem::Leitura);
  const auto linhas = PorTitulo();
  const WORD dias[] = {D(2, 3), D(3, 3), D(4, 3), D(5, 3), D(6, 3), D(9, 3), D(10, 3), D(11, 3)};
  for (const auto& [classificacao, item] : {std::pair("1.1", ITEM_RECEITAS), std::pair("1.2", ITEM_DESPESAS)}) {
    SCOPED_TRACE(classificacao);
    ASSERT_TRUE(linhas.contains(classificacao));
    const Valores valores = Periodos(linhas.at(classificacao));
    for (std::size_t d = 0; d < std::size(dias); ++d) {
      LONGLONG centavos = 0;
      Consulta vinculos(armazem.Db(), "SELECT conta, valor FROM vinculo_conta WHERE empresa = ? AND item = ?",
                        std::string(EMPRESA_SALDOS), static_cast<LONG>(item));
      while (vinculos.Proxima())
        centavos += (vinculos.Inteiro(1) == SINAL_NEGATIVO ? -1 : 1) *
                    contador.Centavos(static_cast<LONG>(vinculos.Inteiro(0)), dias[d]);
      EXPECT_EQ(CentavosDaCelula(valores.at(d)), centavos) << "day " << d;
    }
  }
}

class FluxoVinculadoFalhaTest : public FluxoVinculadoTest, public testing::WithParamInterface<CasoFalhaFluxo> {};

// A failed read of the link table is the answer, with no file.
TEST_P(FluxoVinculadoFalhaTest, FalhaDoServidorEARespostaSemArquivo)
{
  m_falhas->FalhaNaChamada(GetParam().servidor, GetParam().metodo, E_FAIL);
  EXPECT_EQ(Executa(FLUXO_TODOS, 1), E_FAIL);
  EXPECT_FALSE(Gerado("fluxo.txt"));
}

INSTANTIATE_TEST_SUITE_P(Casos, FluxoVinculadoFalhaTest,
                         testing::Values(CasoFalhaFluxo{"ListaDosItens", SERVIDOR_VINCULOS, "BuscaLista"},
                                         CasoFalhaFluxo{"RegistroDoItem", SERVIDOR_VINCULOS, "LeConta"},
                                         CasoFalhaFluxo{"ListaDoPlano", SERVIDOR_PLANO, "BuscaListaContas"}),
                         [](const testing::TestParamInfo<CasoFalhaFluxo>& info) { return info.param.nome; });

}  // namespace
