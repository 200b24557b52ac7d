// The customer ranking: what is ranked, by which amount and grouping, the
// first N and "Outros", the shares and the total; ties in the same order
// whatever the order of the titles; end to end through VEDROL against a
// kept report-line file.
#include "reportserver/receivables/CRankingClientes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "reportserver/receivables/tests/PessoasDoRelatorio.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "servers/cadastro/ServidorCadastro.h"
#include "servers/categoria/ServidorCategoria.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCategoria.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

using Linhas = std::vector<std::vector<std::string>>;

WORD D(WORD dia, WORD mes, WORD ano = 2026) { return DataCompacta(dia, mes, ano); }
// CY units of whole reais: Reais(1000) is 10000000, printed as 1.000,00.
LONGLONG Reais(LONGLONG reais) { return reais * 10000; }

// An HRESULT with the failure bit set, which the report is expected to return unchanged.
constexpr HRESULT FALHA = static_cast<HRESULT>(0x80041234);

// The register: six customers in two municipalities and states, with
// categories; a supplier; a representative.
const PessoaDeTeste PESSOAS[] = {
    {110, "C110", "Alfa Comércio", FLAG_CONTA_CLIENTE, CFRT_TIPO_CLIENTE, 3550308, "São Paulo", "SP", "São Paulo",
     {11, 21, 31}},
    {120, "C120", "Beta Ltda", FLAG_CONTA_CLIENTE, CFRT_TIPO_CLIENTE, 3550308, "São Paulo", "SP", "São Paulo",
     {12, 21, 31}},
    {130, "C130", "Gama SA", FLAG_CONTA_CLIENTE, CFRT_TIPO_CLIENTE, 3304557, "Rio de Janeiro", "RJ",
     "Rio de Janeiro", {11, 22, 31}},
    {140, "C140", "Delta ME", FLAG_CONTA_CLIENTE, CFRT_TIPO_CLIENTE, 3304557, "Rio de Janeiro", "RJ",
     "Rio de Janeiro", {12, 22, 31}},
    {150, "C150", "Épsilon Ltda", FLAG_CONTA_CLIENTE, CFRT_TIPO_CLIENTE, 3550308, "São Paulo", "SP", "São Paulo",
     {11, 21, 31}},
    {160, "C160", "Zeta Varejo", FLAG_CONTA_CLIENTE, CFRT_TIPO_CLIENTE, 3550308, "São Paulo", "SP", "São Paulo",
     {11, 21, 31}},
    {170, "C170", "Eta Comércio", FLAG_CONTA_CLIENTE, CFRT_TIPO_CLIENTE, 3304557, "Rio de Janeiro", "RJ",
     "Rio de Janeiro", {12, 21, 31}},
    {210, "F210", "Teta Insumos", FLAG_CONTA_FORNECEDOR, CFRT_TIPO_FORNECEDOR},
    {310, "R310", "Iota Representações", FLAG_CONTA_REPRESENTANTE, CFRT_TIPO_REPRESENTANTE},
};

// Each test starts with the register and categories already filed by SetUp and adds its own
// titles. Titles are filed inside a block, so the Fixture is destroyed before the report runs.
// Most checks go through Ranking, which runs the report in this process and returns its lines as
// text.
class CRankingClientesTest : public AmbienteCadastroCFRT {
 protected:
  void SetUp() override
  {
    AmbienteCadastroCFRT::SetUp();
    Cadastro(EMPRESA_RELATORIO);
  }

  // Takes the company because the test of ties files the same register for a second one. The inner
  // block destroys the register fixture before the category fixture is opened on the same folder.
  void Cadastro(const char* empresa) const
  {
    {
      FixtureCadastro fixture(Caminho(), empresa);
      fixture.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
      for (const PessoaDeTeste& pessoa : PESSOAS)
        Pessoa(fixture, pessoa);
    }
    FixtureCategoria categorias(Caminho(), empresa);
    // Codes 1 and 2 name the first two category levels. Level 3 gets no name here, which is what
    // lets the grouping test expect the caption "Categoria 3".
    categorias.Categoria(1, "Região");
    categorias.Categoria(2, "Ramo");
    for (const auto& [codigo, nome] : std::vector<std::pair<WORD, const char*>>{
             {11, "Capital"}, {12, "Interior"}, {21, "Varejo"}, {22, "Atacado"}, {31, "Pequeno"}})
      categorias.Categoria(codigo, nome);
  }

  // A title of `conta` issued on `emissao`.
  static tagREG_RECPAGPS Titulo(LONG numero, LONG conta, LONGLONG valor, WORD emissao = D(10, 2), char tipo = 'R')
  {
    tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, emissao, valor);
    titulo.clienteFornecedor = conta;
    titulo.vencimento = static_cast<WORD>(emissao + 30);
    // Titles are not forecasts unless a test says so, because a forecast is left out of the
    // ranking by default.
    titulo.previsao = 'N';
    return titulo;
  }

  // Settles the title with one settlement per amount (CY units), on `data`.
  static void Baixa(Fixture& fixture, tagREG_RECPAGPS& titulo, WORD data, LONGLONG valor, LONGLONG devolucao = 0)
  {
    tagREG_BAIXAPS baixa{};
    baixa.dataBaixa = data;
    baixa.valorPrincipal.int64 = valor;
    baixa.devolucoes.int64 = devolucao;
    // The title is taken by reference because its settled amount and count grow with each call,
    // and it is filed again with the new values. After settlements of 1.000,00 and 500,00 it holds
    // 1.500,00 and a count of 2. Returns go only into the settlement, not into this sum.
    titulo.valorBaixado.int64 += valor;
    ++titulo.quantidadeBaixas;
    fixture.Titulo(titulo);
    fixture.Baixa(titulo, baixa);
  }

  // The request of the period January to March 2026, by issue date.
  static void Periodo(REG_VEDROLPS& pedido)
  {
    pedido.iDataInicial = D(1, 1);
    pedido.iDataFinal = D(31, 3);
    pedido.cTipoPeriodo = 'E';
  }

  // Runs the ranking in this process; the lines of fields 101 to 104.
  template <class Ajuste>
  Linhas Ranking(Ajuste&& ajusta, HRESULT esperado = S_OK, const char* empresa = EMPRESA_RELATORIO)
  {
    PedidoRelatorio pedido(20, u"ranking.txt");
    Periodo(pedido.reg);
    // Runs after the default period is set, so a test can override any field of the request.
    ajusta(pedido.reg);
    RelatorioRanking relatorio(empresa);
    // The result code is checked here, so tests of failures pass the expected code and may ignore
    // the returned lines.
    EXPECT_EQ(relatorio.RankingClientes(&pedido.reg), esperado);
    // When the report ends without a model the result is an empty list, so a caller must check the
    // size or expect lines before indexing.
    return relatorio.Modelo() != nullptr ? TextosDasLinhas(*relatorio.Modelo(), {101, 102, 103, 104}) : Linhas{};
  }
  Linhas Ranking() { return Ranking([](REG_VEDROLPS&) {}); }

  std::string Arquivo(const char* nome) const { return m_pasta.LeArquivo(std::string("c/Relatorios/") + nome); }

  class RelatorioRanking : public CRankingClientes {
   public:
    explicit RelatorioRanking(const char* empresa) { Inicializa(empresa, 3, 77); }
    // Opens the base's report model to the tests. It is null while m_pMontaRelatorio is not set,
    // and the pointer must not be used after the report object is gone.
    const ModeloRelatorio* Modelo() const { return m_pMontaRelatorio ? &m_pMontaRelatorio->Modelo() : nullptr; }
  };
};

// The blank line and the total line that close every ranking.
Linhas Fecho(const std::string& total, const std::string& caption)
{
  // The closing adds two lines, so a ranking of n items has n + 2. The total stands in the amount
  // column, and the share column stays empty.
  return {{"", "", "", ""}, {"\xF0" "Total " + caption, "", total, ""}};
}

// Takes the items by value and extends that copy, so the expected tables of the callers are not
// changed.
Linhas Com(Linhas itens, const Linhas& fecho)
{
  itens.insert(itens.end(), fecho.begin(), fecho.end());
  return itens;
}

TEST_F(CRankingClientesTest, ClientesPorValorDoTituloDoMaiorParaOMenorComParticipacao)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    fixture.Titulo(Titulo(1, 120, Reais(1000)));
    // Alfa's two titles add up: 2.500,00 + 500,00 = 3.000,00, which is 75% of 4.000,00.
    fixture.Titulo(Titulo(2, 110, Reais(2500)));
    fixture.Titulo(Titulo(3, 110, Reais(500)));
    fixture.Titulo(Titulo(4, 130, Reais(1000), D(15, 12, 2025)));   // issued before the period
    fixture.Titulo(Titulo(5, 210, Reais(9000), D(10, 2), 'P'));      // a payable
    tagREG_RECPAGPS previsao = Titulo(6, 130, Reais(7000));
    // Left out of the first ranking. Once forecasts are asked for it comes first, with 7.000,00 of
    // 11.000,00, or 63,64%.
    previsao.previsao = 'S';
    fixture.Titulo(previsao);
  }
  EXPECT_EQ(Ranking(), Com({{"C110", "Alfa Comércio", "3.000,00", "75,00"}, {"C120", "Beta Ltda", "1.000,00", "25,00"}},
                           Fecho("4.000,00", "Faturamento(Título)")));
  // With forecasts asked for, the forecast counts.
  EXPECT_EQ(Ranking([](REG_VEDROLPS& p) { p.cPrevisao = 1; })[0],
            (std::vector<std::string>{"C130", "Gama SA", "7.000,00", "63,64"}));
}

TEST_F(CRankingClientesTest, PrimeirosNEOutrosComASomaDoResto)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    LONG numero = 0;
    // Filed from the largest to the smallest amount, so the names in the cases below follow the
    // order of the accounts.
    for (const auto& [conta, valor] : std::vector<std::pair<LONG, LONGLONG>>{
             {110, 7000}, {120, 6000}, {130, 5000}, {140, 400}, {150, 300}, {160, 200}, {170, 100}})
      fixture.Titulo(Titulo(++numero, conta, Reais(valor)));
  }
  const struct {
    WORD primeiros;
    std::vector<std::string> nomes;
  } casos[] = {
      // Seven items, N = 3: three and "Outros" with the other four.
      {3, {"Alfa Comércio", "Beta Ltda", "Gama SA", "Outros"}},
      // N = 6 leaves seven items as they are: nothing to sum.
      {6, {"Alfa Comércio", "Beta Ltda", "Gama SA", "Delta ME", "Épsilon Ltda", "Zeta Varejo", "Eta Comércio"}},
      {0, {"Alfa Comércio", "Beta Ltda", "Gama SA", "Delta ME", "Épsilon Ltda", "Zeta Varejo", "Eta Comércio"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.primeiros);
    const Linhas linhas = Ranking([&](REG_VEDROLPS& p) { p.iOrdenacao = caso.primeiros; });
    // Stops the case here on a wrong size, since the loop below indexes the lines. The 2 stands
    // for the closing lines.
    ASSERT_EQ(linhas.size(), caso.nomes.size() + 2);
    for (std::size_t i = 0; i < caso.nomes.size(); ++i)
      EXPECT_EQ(linhas[i][1], caso.nomes[i]);
    // The total does not depend on N: "Outros" carries what the hidden items add up to.
    EXPECT_EQ(linhas.back()[2], "19.000,00");
  }
  const Linhas tres = Ranking([](REG_VEDROLPS& p) { p.iOrdenacao = 3; });
  // "Outros" has no code and sums the last four: 400 + 300 + 200 + 100 = 1.000,00, which is 5,26%
  // of 19.000,00.
  EXPECT_EQ(tres[3], (std::vector<std::string>{"", "Outros", "1.000,00", "5,26"}));
}

// The limit case of N + 1 items: a single item beyond N is shown under its own name instead of
// being turned into "Outros".
TEST_F(CRankingClientesTest, ComQuatroItensEN3NadaSeJunta)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    LONG numero = 0;
    for (LONG conta : {110, 120, 130, 140}) {
      ++numero;
      // Gives 999, 998, 997 and 996, so the amounts alone fix the order and no tie is involved.
      fixture.Titulo(Titulo(numero, conta, Reais(1000 - numero)));
    }
  }
  const Linhas linhas = Ranking([](REG_VEDROLPS& p) { p.iOrdenacao = 3; });
  // Four items and the two closing lines.
  ASSERT_EQ(linhas.size(), 6u);
  EXPECT_EQ(linhas[3][0], "C140");
  EXPECT_EQ(linhas[3][1], "Delta ME");
}

// Two entries of the register with the same name are one item, with the
// code of the first.
TEST_F(CRankingClientesTest, MesmoNomeEUmItemSo)
{
  {
    // Adds one more person to the register filed by SetUp, with another code but the name of
    // account 110.
    FixtureCadastro cadastro(Caminho(), EMPRESA_RELATORIO);
    Pessoa(cadastro, {180, "C180", "Alfa Comércio"});
  }
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    fixture.Titulo(Titulo(1, 110, Reais(100)));
    fixture.Titulo(Titulo(2, 180, Reais(50)));
  }
  // 100,00 + 50,00 become one line, so the share is the whole.
  EXPECT_EQ(Ranking(), Com({{"C110", "Alfa Comércio", "150,00", "100,00"}}, Fecho("150,00", "Faturamento(Título)")));
}

TEST_F(CRankingClientesTest, RecebimentoNoPeriodoLiquidoDeDevolucoes)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    // Issued before the period and still counted, because with cTipoData 2 the date of the
    // settlement decides, not that of the title.
    tagREG_RECPAGPS alfa = Titulo(1, 110, Reais(2000), D(10, 12, 2025));
    Baixa(fixture, alfa, D(5, 2), Reais(1000), Reais(100));  // counts 900,00
    Baixa(fixture, alfa, D(5, 4), Reais(500));               // after the period
    tagREG_RECPAGPS beta = Titulo(2, 120, Reais(300));
    Baixa(fixture, beta, D(6, 2), Reais(300), Reais(300));   // nets 0: adds nothing
    tagREG_RECPAGPS gama = Titulo(3, 130, Reais(300));
    Baixa(fixture, gama, D(7, 3), Reais(300));
  }
  // Alfa's 900,00 and Gama's 300,00 make 1.200,00, hence 75% and 25%. Beta nets to zero and gets
  // no line at all.
  EXPECT_EQ(Ranking([](REG_VEDROLPS& p) { p.cTipoData = 2; }),
            Com({{"C110", "Alfa Comércio", "900,00", "75,00"}, {"C130", "Gama SA", "300,00", "25,00"}},
                Fecho("1.200,00", "Recebimento")));
}

TEST_F(CRankingClientesTest, NotaDeVariasParcelasContaUmaVez)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    // One invoice of 3.000,00 shared by two instalments of 1.500,00. Each instalment is filed with
    // the full invoice, so adding it per title would give 6.000,00.
    tagREG_VALORES_RECPAGPS nota{};
    nota.tipo = 2;
    nota.valor.int64 = Reais(3000);
    PoeTexto(nota.numero, "1001");
    for (LONG numero : {1, 2}) {
      tagREG_RECPAGPS parcela = Titulo(numero, 110, Reais(1500));
      // Marks the instalment as having values filed with it. Title 3 below lacks the mark and
      // enters with its own value.
      parcela.temValores = 'S';
      fixture.Titulo(parcela);
      fixture.Valores(DonoValores::Titulo, ChaveDoTitulo(parcela), std::span(&nota, 1), "");
    }
    fixture.Titulo(Titulo(3, 120, Reais(700)));  // no invoice: its value
  }
  // The invoice counts once: 3.000,00 of 3.700,00 is 81,08%, and the remaining 700,00 is 18,92%.
  EXPECT_EQ(Ranking([](REG_VEDROLPS& p) { p.cTipoData = 1; }),
            Com({{"C110", "Alfa Comércio", "3.000,00", "81,08"}, {"C120", "Beta Ltda", "700,00", "18,92"}},
                Fecho("3.700,00", "Faturamento(NF)")));
}

TEST_F(CRankingClientesTest, AgrupamentosPorMunicipioEstadoECategoria)
{
  {
    // The amounts 100, 200 and 400 give a different sum for each combination of titles, so a title
    // put in the wrong group changes the result. São Paulo is 100 + 200 = 300, or 42,86% of 700;
    // Capital is 100 + 400 = 500, or 71,43%.
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    fixture.Titulo(Titulo(1, 110, Reais(100)));  // São Paulo, Capital, Varejo
    fixture.Titulo(Titulo(2, 120, Reais(200)));  // São Paulo, Interior, Varejo
    fixture.Titulo(Titulo(3, 130, Reais(400)));  // Rio de Janeiro, Capital, Atacado
  }
  const struct {
    BYTE agrupamento;
    Linhas itens;
    const char* titulo;
  } casos[] = {
      {1, {{"3304557", "Rio de Janeiro", "400,00", "57,14"}, {"3550308", "São Paulo", "300,00", "42,86"}}, "Municípios"},
      {2, {{"RJ", "Rio de Janeiro", "400,00", "57,14"}, {"SP", "São Paulo", "300,00", "42,86"}}, "Estados"},
      {3, {{"11", "Capital", "500,00", "71,43"}, {"12", "Interior", "200,00", "28,57"}}, "Região"},
      {4, {{"22", "Atacado", "400,00", "57,14"}, {"21", "Varejo", "300,00", "42,86"}}, "Ramo"},
      // A level without a name keeps its caption.
      {5, {{"31", "Pequeno", "700,00", "100,00"}}, "Categoria 3"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.agrupamento));
    PedidoRelatorio pedido(20, u"ranking.txt");
    Periodo(pedido.reg);
    // In this report cTipoTitulo carries the grouping: 1 is municipality, 2 is state, and 3 to 5
    // are the category levels.
    pedido.reg.cTipoTitulo = caso.agrupamento;
    // Built here instead of through Ranking because the test also needs the model, to read the
    // heading of the name column, and the model must still exist at that point.
    RelatorioRanking relatorio(EMPRESA_RELATORIO);
    ASSERT_EQ(relatorio.RankingClientes(&pedido.reg), S_OK);
    EXPECT_EQ(TextosDasLinhas(*relatorio.Modelo(), {101, 102, 103, 104}), Com(caso.itens, Fecho("700,00", "Faturamento(Título)")));
    const std::vector<DetalheRelatorio>& colunas = relatorio.Modelo()->DeclaracoesPrincipais();
    const auto coluna102 = std::find_if(colunas.begin(), colunas.end(), [](const DetalheRelatorio& d) { return d.campo == 102; });
    // Must stop the test when the column is missing, as the next line dereferences the iterator.
    ASSERT_NE(coluna102, colunas.end());
    // The heading of field 102 follows the grouping, and for a category level it is the name filed
    // for that level.
    EXPECT_EQ(coluna102->texto, caso.titulo);
  }
}

// Both titles are payables and the supplier's is the larger, so it would come first if the
// register type were not looked at. The caption of the total changes to "Compra" for payables.
TEST_F(CRankingClientesTest, RepresentantesSoOsDoCadastroDeRepresentantes)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    fixture.Titulo(Titulo(1, 310, Reais(800), D(10, 2), 'P'));
    fixture.Titulo(Titulo(2, 210, Reais(900), D(10, 2), 'P'));  // a supplier
  }
  EXPECT_EQ(Ranking([](REG_VEDROLPS& p) { p.cTipoRelatorio = 2; }),
            Com({{"R310", "Iota Representações", "800,00", "100,00"}}, Fecho("800,00", "Compra(Título)")));
  // With type 1 both accounts are ranked: two items and the two closing lines.
  EXPECT_EQ(Ranking([](REG_VEDROLPS& p) { p.cTipoRelatorio = 1; }).size(), 4u);
}

// Amounts that cancel out leave a total of 0: every share is 0, not a
// division by zero.
TEST_F(CRankingClientesTest, TotalZeroDaParticipacaoZero)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    // Settled in full for 500,00, to be cancelled out by Beta's 100,00 - 600,00 = -500,00. Unlike
    // an item that nets to zero, a negative one keeps its line.
    tagREG_RECPAGPS alfa = Titulo(1, 110, Reais(500));
    Baixa(fixture, alfa, D(5, 2), Reais(500));
    tagREG_RECPAGPS beta = Titulo(2, 120, Reais(500));
    Baixa(fixture, beta, D(6, 2), Reais(100), Reais(600));  // returns beyond it: -500,00
  }
  EXPECT_EQ(Ranking([](REG_VEDROLPS& p) { p.cTipoData = 2; }),
            Com({{"C110", "Alfa Comércio", "500,00", "0,00"}, {"C120", "Beta Ltda", "-500,00", "0,00"}},
                Fecho("0,00", "Recebimento")));
  EXPECT_EQ(CRankingClientes::Participacao(CyDe(Reais(10)), CY{}).int64, 0);
  // One third is 33,3333%, but the share is kept to two decimals: 33,33, or 333300 in CY units.
  EXPECT_EQ(CRankingClientes::Participacao(CyDe(Reais(1)), CyDe(Reais(3))).int64, 333300);
}

// Equal amounts are listed by name, whatever order the titles were filed
// and numbered in: the same store in two orders gives the same file.
TEST_F(CRankingClientesTest, EmpatesNaMesmaOrdemQualquerQueSejaAOrdemDosTitulos)
{
  // The second company needs the same register, or its accounts would have no names to rank by.
  Cadastro("EMP02");
  const LONG contas[] = {170, 140, 110, 160, 120, 150, 130};
  // The second company files them in the other order, numbered backwards.
  const auto titulos = [&](const char* empresa, bool invertida) {
    Fixture fixture(Caminho(), empresa);
    const LONG quantidade = static_cast<LONG>(std::size(contas));
    for (LONG i = 0; i < quantidade; ++i) {
      const LONG conta = contas[invertida ? quantidade - 1 - i : i];
      // Only account 130 stands out, with 2.000,00; the other six tie at 1.000,00. It is filed
      // last in the first company and first in the second.
      fixture.Titulo(Titulo(invertida ? quantidade - i : i + 1, conta, Reais(conta == 130 ? 2000 : 1000)));
    }
  };
  titulos(EMPRESA_RELATORIO, false);
  titulos("EMP02", true);
  std::string arquivos[2];
  const char* empresas[2] = {EMPRESA_RELATORIO, "EMP02"};
  for (int i = 0; i < 2; ++i) {
    // With N = 4 the order among ties also decides which accounts are shown: after Gama come Alfa,
    // Beta and Delta, and the three remaining names go into "Outros". The two empty names belong
    // to the closing lines.
    const Linhas linhas = Ranking([](REG_VEDROLPS& p) { p.iOrdenacao = 4; }, S_OK, empresas[i]);
    std::vector<std::string> nomes;
    for (const auto& linha : linhas)
      nomes.push_back(linha[1]);
    EXPECT_EQ(nomes, (std::vector<std::string>{"Gama SA", "Alfa Comércio", "Beta Ltda", "Delta ME", "Outros", "", ""}));
    // Read before the next run, since both companies write to the same file name.
    arquivos[i] = Arquivo("ranking.txt");
  }
  EXPECT_EQ(arquivos[0], arquivos[1]);
}

TEST_F(CRankingClientesTest, NadaParaClassificarNaoGeraArquivo)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    fixture.Titulo(Titulo(1, 110, Reais(100), D(1, 6)));  // after the period
  }
  // Having nothing to rank is reported by a code of its own, RANKING_VAZIO, and not as success
  // with an empty report.
  EXPECT_TRUE(Ranking([](REG_VEDROLPS&) {}, RANKING_VAZIO).empty());
  EXPECT_FALSE(m_pasta.Existe("c/Relatorios/ranking.txt"));
}

TEST_F(CRankingClientesTest, FalhaDeLeituraEncerraSemArquivo)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    fixture.Titulo(Titulo(1, 110, Reais(100)));
  }
  const struct {
    std::string_view servidor;
    const char* metodo;
    // The failing call must be reached: the category lookup is tested with grouping 3, which ranks
    // by category.
    BYTE agrupamento;
  } casos[] = {
      {SERVIDOR_CADASTRO, "LePrincipal", 0},
      {SERVIDOR_CATEGORIA, "BuscaCodigo", 3},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.metodo);
    // Removes the failure of the previous case; otherwise LePrincipal would still fail in the
    // second one and the category call would not be what is tested.
    m_falhas->Limpa();
    m_falhas->FalhaNaChamada(caso.servidor, caso.metodo, FALHA);
    Ranking([&](REG_VEDROLPS& p) { p.cTipoTitulo = caso.agrupamento; }, FALHA);
    EXPECT_FALSE(m_pasta.Existe("c/Relatorios/ranking.txt"));
  }
}

// Through the real server: seven customers, the first three and "Outros",
// each heading over its value, the total.
TEST_F(CRankingClientesTest, PontaAPontaIgualAoEsperado)
{
  {
    Fixture fixture(Caminho(), EMPRESA_RELATORIO);
    fixture.Filial(1, "Matriz");  // the server knows a company by its branches
    LONG numero = 0;
    // Account 110 appears twice, so it leads with 3000 + 2000 = 5000, ahead of 120 with 4000 and
    // 130 with 3500. The others, 1200 + 1200 + 800 + 300, make 3500 for "Outros", and the total is
    // 16000.
    for (const auto& [conta, valor] : std::vector<std::pair<LONG, LONGLONG>>{
             {140, 1200}, {110, 3000}, {150, 1200}, {120, 4000}, {160, 800}, {130, 3500}, {170, 300}, {110, 2000}})
      fixture.Titulo(Titulo(++numero, conta, Reais(valor)));
  }
  VedrolLocal vedrol(m_pasta.Caminho() + "/soquetes");
  // Without a running server the request below would say nothing about the report, so the test
  // stops here.
  ASSERT_TRUE(vedrol.Iniciado());
  PedidoRelatorio pedido(20, u"ranking.txt");
  Periodo(pedido.reg);
  pedido.reg.iOrdenacao = 3;
  EXPECT_EQ(vedrol.GeraRelatorio(pedido.reg), S_OK);
  // Compares the whole file written by the server, so a change in layout fails here even when the
  // values checked by the other tests stay the same.
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/ranking-clientes.txt", Arquivo("ranking.txt")));
}

}  // namespace
