// The travel advances report in the test's process, over the small company
// of AmbienteViagens: what is selected, what goes on main and subordinate
// lines, and what a failing server leaves.
#include "reportserver/receivables/CAdiantamentoViagens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteViagens.h"

namespace {

constexpr char ARQUIVO[] = "adiantamentos.txt";

class RelatorioAdiantamentos : public CAdiantamentoViagens {
 public:
  RelatorioAdiantamentos() { Inicializa(EMPRESA_TESTE, 3, 77); }
};

class CAdiantamentoViagensTest : public AmbienteViagens {
 protected:
  // The report's result for a request changed by `ajusta`.
  template <class Ajuste>
  HRESULT Gera(Ajuste&& ajusta)
  {
    PedidoViagens pedido(u"adiantamentos.txt");
    ajusta(pedido);
    RelatorioAdiantamentos relatorio;
    return relatorio.GeraRelatorio(pedido.reg);
  }
  HRESULT Gera()
  {
    return Gera([](PedidoViagens&) {});
  }
  std::vector<std::vector<std::string>> Linhas() const { return LinhasDeDados(RelatorioDe(ARQUIVO)); }

  // One advance of traveller 71 without vehicle, key 9, with the entries given.
  void Adiantamento(const std::vector<std::pair<tagREG_TESOURARIAPS, std::vector<LinhaViagem>>>& entradas,
                    const std::vector<std::string>& complementos = {}) const
  {
    GravaCadastros();
    FixtureViagens f(Caminho(), EMPRESA_TESTE);
    f.Adiantamento(NovoAdiantamentoViagem(9, Marco(12), 71, 0, 500 * REAL));
    for (std::size_t i = 0; i < entradas.size(); ++i)
      Entrada(f, 9, entradas[i].first, entradas[i].second, i < complementos.size() ? complementos[i] : "");
  }
};

using Chaves = std::vector<std::string>;

Chaves PrimeiraColuna(const std::vector<std::vector<std::string>>& linhas)
{
  Chaves chaves;
  for (const auto& linha : linhas)
    chaves.push_back(linha.empty() ? "?" : linha[0]);
  return chaves;
}

TEST_F(CAdiantamentoViagensTest, NadaNoPeriodoOuNasListasNaoImprimeNada)
{
  GravaViagens();
  LeiauteDe("MAV", "campo=101|Adto|8|D\n");
  const struct {
    const char* nome;
    WORD dataInicial;
    const char16_t* viajantes;
    const char16_t* veiculos;
  } casos[] = {
      {"abril", DataCompacta(1, 4, 2026), u"", u""},
      {"viajante sem adiantamento", Marco(1), u"73", u""},
      {"veículo sem adiantamento", Marco(1), u"", u"2"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Gera([&](PedidoViagens& pedido) {
                pedido.reg.iDataInicial = caso.dataInicial;
                pedido.reg.iDataFinal = DataCompacta(30, 4, 2026);
                pedido.Texto(&REG_VEDROLPS::bsTrans, caso.viajantes);
                pedido.Texto(&REG_VEDROLPS::bsContas, caso.veiculos);
              }),
              VIAGENS_SEM_ADIANTAMENTOS);
    EXPECT_FALSE(Gerado(ARQUIVO));
  }
}

// The lists hold whole numbers: "12" is no list of vehicles 1 and 2, "715"
// none of traveller 71 (looking for a number's digits anywhere in the list
// text kept advances nobody asked for).
TEST_F(CAdiantamentoViagensTest, ListasDeViajantesEVeiculosComparamNumerosInteiros)
{
  GravaViagens();
  LeiauteDe("MAV", "campo=101|Adto|8|D\n");
  const struct {
    const char16_t* viajantes;
    const char16_t* veiculos;
    Chaves esperadas;
  } casos[] = {
      {u"", u"", {"1", "2", "3"}},
      {u"71", u"", {"1", "3"}},
      {u"71\n72\n", u"", {"1", "2", "3"}},
      {u"", u"1", {"1", "2"}},
      {u"72", u"1", {"2"}},
      {u"715", u"", {}},
      {u"", u"12", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::PrintToString(caso.esperadas));
    const HRESULT hr = Gera([&](PedidoViagens& pedido) {
      pedido.Texto(&REG_VEDROLPS::bsTrans, caso.viajantes);
      pedido.Texto(&REG_VEDROLPS::bsContas, caso.veiculos);
    });
    if (caso.esperadas.empty()) {
      EXPECT_EQ(hr, VIAGENS_SEM_ADIANTAMENTOS);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(PrimeiraColuna(Linhas()), caso.esperadas) << RelatorioDe(ARQUIVO);
  }
}

// Three payments and five expense lines: the first of each on the main line,
// four subordinate lines, the payment columns of the last two empty.
TEST_F(CAdiantamentoViagensTest, ElementosSeguintesVaoLadoALadoEmLinhasSubordinadas)
{
  std::vector<LinhaViagem> despesas;
  for (WORD i = 0; i < 5; ++i)
    despesas.push_back({65, (10 + i) * REAL, 0, "despesa " + std::to_string(i + 1)});
  Adiantamento({{EntradaViagem(201, Marco(12), 1, 100), {}},
                {EntradaViagem(202, Marco(12), 1, 150), {}},
                {EntradaViagem(203, Marco(12), 1, 250), {}},
                {EntradaViagem(204, Marco(12), 3, 60), despesas}},
               {"primeiro", "segundo", "terceiro"});
  LeiauteDe("MAV", "campo=101|Adto|8|D\ncampo=204|Pago|12|D\ncampo=208|Texto|12|E\ncampo=404|Despesa|12|E\n"
                   "campo=405|Valor|12|D\ncampo=113|Total pago|12|D\n");
  ASSERT_EQ(Gera(), S_OK);
  const auto linhas = Linhas();
  ASSERT_EQ(linhas.size(), 5u);
  EXPECT_EQ(linhas[0], (std::vector<std::string>{"9", "100,00", "primeiro", "despesa 1", "10,00", "500,00"}));
  EXPECT_EQ(linhas[1], (std::vector<std::string>{"", "150,00", "segundo", "despesa 2", "11,00", ""}));
  EXPECT_EQ(linhas[2], (std::vector<std::string>{"", "250,00", "terceiro", "despesa 3", "12,00", ""}));
  EXPECT_EQ(linhas[3], (std::vector<std::string>{"", "0,00", "", "despesa 4", "13,00", ""}));
  EXPECT_EQ(linhas[4], (std::vector<std::string>{"", "0,00", "", "despesa 5", "14,00", ""}));
}

TEST_F(CAdiantamentoViagensTest, SoColunasDoAdiantamentoNaoDaoLinhasSubordinadas)
{
  Adiantamento({{EntradaViagem(201, Marco(12), 1, 100), {}}, {EntradaViagem(202, Marco(12), 1, 150), {}}});
  LeiauteDe("MAV", "campo=101|Adto|8|D\ncampo=113|Pago|12|D\n");
  ASSERT_EQ(Gera(), S_OK);
  EXPECT_EQ(Linhas(), (std::vector<std::vector<std::string>>{{"9", "250,00"}}));
}

// The text key "%d%d" of entry number and date no longer fits 32 bits for
// numbers of five digits or more: two such entries of one day must still
// keep each its own text.
TEST_F(CAdiantamentoViagensTest, LancamentosDeNumerosGrandesGuardamCadaUmOSeuTexto)
{
  Adiantamento({{EntradaViagem(90000001, Marco(12), 1, 100), {}}, {EntradaViagem(90000002, Marco(12), 1, 150), {}}},
               {"do primeiro", "do segundo"});
  LeiauteDe("MAV", "campo=204|Pago|12|D\ncampo=208|Texto|20|E\n");
  ASSERT_EQ(Gera(), S_OK);
  EXPECT_EQ(Linhas(), (std::vector<std::vector<std::string>>{{"100,00", "do primeiro"}, {"150,00", "do segundo"}}));
}

// A line with a history shows the history's template, one without its own
// text; an entry of another kind shows nowhere.
TEST_F(CAdiantamentoViagensTest, HistoricoDaLinhaTrocaOTextoEOutroTipoNaoAparece)
{
  Adiantamento({{EntradaViagem(201, Marco(12), 3, 60),
                 {{65, 20 * REAL, 22, "combustível"}, {66, 40 * REAL, 0, "Hotel Central"}}},
                {EntradaViagem(202, Marco(12), 7, 999), {{65, 999 * REAL, 0, "outro"}}}});
  LeiauteDe("MAV", "campo=401|Conta|8|E\ncampo=403|Hist|6|E\ncampo=404|Texto|24|E\ncampo=115|Despesas|12|D\n");
  ASSERT_EQ(Gera(), S_OK);
  EXPECT_EQ(Linhas(), (std::vector<std::vector<std::string>>{{"4.5.01", "DSV", "Despesas de viagem *", "60,00"},
                                                              {"4.5.02", "", "Hotel Central", ""}}));
}

// A store made before travel advances were kept has none: nothing to print,
// not a failure.
TEST_F(CAdiantamentoViagensTest, ArmazemSemTabelasDeViagemNaoTemAdiantamentos)
{
  GravaCadastros();
  LeiauteDe("MAV", "campo=101|Adto|8|D\n");
  EXPECT_EQ(Gera(), VIAGENS_SEM_ADIANTAMENTOS);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

TEST_F(CAdiantamentoViagensTest, FalhaDoServidorDeTesourariaVoltaSemRelatorio)
{
  GravaViagens();
  LeiauteDe("MAV", "campo=101|Adto|8|D\n");
  for (const char* metodo : {"Inicializa", "BuscaAdiantamentosViagem", "BuscaLancamentosAdiantamento",
                             "BuscaAbastecimentos", "BuscaLancamento", "BuscaContas"}) {
    SCOPED_TRACE(metodo);
    m_falhas->Limpa();
    m_falhas->FalhaNaChamada(SERVIDOR_TESOURARIA, metodo, E_FAIL);
    EXPECT_EQ(Gera(), E_FAIL);
    EXPECT_FALSE(Gerado(ARQUIVO));
  }
}

}  // namespace
