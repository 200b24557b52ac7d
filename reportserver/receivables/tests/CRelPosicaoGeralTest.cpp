#include "reportserver/receivables/CRelPosicaoGeral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "brastiel/GravaRelatorio.h"
#include "reportserver/receivables/tests/AmbientePosicaoGeral.h"

namespace {

using namespace posicao_geral;

using Linhas = std::vector<std::vector<std::string>>;

// Days after the position date (negative: before).
WORD Dia(int dias) { return static_cast<WORD>(DataPosicao() + dias); }

// The position date of the generated companies: far enough from the last
// compact date (31/12/2026) for every band to fall due.
WORD PosicaoGerada() { return DataCompacta(15, 6, 2025); }

// Upper limits in days of the bands of a section, in the order of their rows.
constexpr int LIMITES_DAS_FAIXAS[] = {30, 60, 90, 120, 150, 180, 360};
// Days from and to of the dated bands of a section.
constexpr int DIAS_DAS_FAIXAS[7][2] = {{1, 30}, {31, 60}, {61, 90}, {91, 120}, {121, 150}, {151, 180}, {181, 360}};

// The band table read as an accountant reads it, apart from the report's
// own functions: `dias` from the position date to the due date.
WORD FaixaEsperada(int dias, BYTE regra, bool longas)
{
  if (regra > 1)
    return 9;  // due by a rule: the first band to fall due
  const WORD primeira = dias < 0 ? 0 : 9;
  const int distancia = dias < 0 ? -dias : dias;
  const std::size_t usadas = longas ? 7 : 3;
  for (std::size_t i = 0; i < usadas; ++i)
    if (distancia <= LIMITES_DAS_FAIXAS[i])
      return static_cast<WORD>(primeira + i);
  return static_cast<WORD>(primeira + 7);
}

// dd/mm/aa of `dias` days after the compact date, on the calendar.
std::string DataDepois(WORD data, int dias)
{
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  DesmontaDataCompacta(data, &dia, &mes, &ano);
  const std::chrono::year_month_day alvo{std::chrono::sys_days{std::chrono::year{ano} / mes / dia} +
                                         std::chrono::days{dias}};
  char texto[16];
  std::snprintf(texto, sizeof texto, "%02u/%02u/%02d", static_cast<unsigned>(alvo.day()),
                static_cast<unsigned>(alvo.month()), static_cast<int>(alvo.year()) % 100);
  return texto;
}

// The caption of a dated band (0-6, 9-15) at the position date.
std::string LegendaEsperada(WORD faixa, WORD posicao)
{
  const bool vencida = faixa < 8;
  const auto [de, ate] = DIAS_DAS_FAIXAS[vencida ? faixa : faixa - 9];
  const int sinal = vencida ? -1 : 1;
  return "De " + DataDepois(posicao, sinal * de) + " a " + DataDepois(posicao, sinal * ate) + " (" +
         std::to_string(de) + " a " + std::to_string(ate) + " dias)";
}

struct TituloGerado {
  DadosTitulo dados;
  WORD faixa;
};

std::vector<TituloGerado> GeraTitulos(int quantidade, std::uint32_t semente, bool faixasLongas)
{
  std::mt19937 sorteio(semente);
  const auto ate = [&](std::uint32_t limite) { return static_cast<int>(sorteio() % limite); };
  const LONG pessoas[] = {ALFA, BETA, GAMA, ZETA, ETA};
  std::vector<TituloGerado> titulos;
  // The first receivables fall on each edge of the bands, the others anywhere.
  std::vector<int> bordas = {0};
  for (const int limite : LIMITES_DAS_FAIXAS)
    for (const int dias : {limite, limite + 1})
      bordas.insert(bordas.end(), {dias, -dias});
  for (int i = 0; i < quantidade; ++i) {
    const bool naBorda = static_cast<std::size_t>(i) < bordas.size();
    DadosTitulo dados{};
    dados.numero = i + 1;
    dados.tipo = naBorda || ate(4) != 0 ? 'R' : 'P';
    dados.pessoa = pessoas[ate(5)];
    dados.emissao = DataCompacta(static_cast<WORD>(1 + ate(28)), static_cast<WORD>(1 + ate(6)), 2025);
    const int dias = naBorda ? bordas[static_cast<std::size_t>(i)] : ate(900) - 450;
    dados.vencimento = static_cast<WORD>(PosicaoGerada() + dias);
    dados.centavos = 1 + ate(5000000);
    dados.baixadoCentavos = ate(3) == 0 ? ate(static_cast<std::uint32_t>(dados.centavos)) : 0;
    dados.portador = static_cast<WORD>(ate(3));
    dados.cobranca = static_cast<BYTE>(ate(3));
    dados.regraVencimento = !naBorda && ate(20) == 0 ? 3 : 0;
    titulos.push_back({dados, FaixaEsperada(dias, dados.regraVencimento, faixasLongas)});
  }
  return titulos;
}

class CRelPosicaoGeralTest : public AmbientePosicaoGeral {
 protected:
  void SetUp() override
  {
    AmbientePosicaoGeral::SetUp();
    EmpresaPequena();
  }

  // Runs the report for a request changed by `ajusta`.
  template <class Ajuste>
  HRESULT Executa(char receberPagar, Ajuste&& ajusta)
  {
    PedidoPosicao pedido(receberPagar);
    ajusta(pedido.reg);
    CRelPosicaoGeral relatorio;
    relatorio.Inicializa(EMPRESA_POSICAO, 3, 77);
    return relatorio.PosicaoGeralTitulos(&pedido.reg);
  }
  HRESULT Executa(char receberPagar)
  {
    return Executa(receberPagar, [](REG_VEDROLPS&) {});
  }

  // The caption and amount (fields 101 and 102) of each data line.
  std::vector<std::pair<std::string, std::string>> LegendasEValores() const
  {
    std::vector<std::pair<std::string, std::string>> linhas;
    for (const std::vector<std::string>& celulas : LinhasDeDados())
      linhas.emplace_back(celulas.at(0), celulas.at(1));
    return linhas;
  }

  // The data line whose caption is `legenda`; empty when there is none.
  std::vector<std::string> Linha(const std::string& legenda) const
  {
    for (const std::vector<std::string>& celulas : LinhasDeDados())
      if (celulas.at(0) == legenda)
        return celulas;
    return {};
  }

  // Each band's group lines add up to what the titles of the band leave
  // open, and the bands to the whole (a company generated from `semente`).
  void VerificaFaixasSomamOEmAberto(bool longas, std::uint32_t semente)
  {
    const std::vector<TituloGerado> titulos = GeraTitulos(400, semente, longas);
    {
      Fixture fixture(Caminho(), EMPRESA_POSICAO);
      for (const TituloGerado& titulo : titulos)
        fixture.Titulo(TituloDe(titulo.dados));
    }
    std::map<WORD, LONGLONG> porFaixa;
    LONGLONG emAberto = 0;
    for (const TituloGerado& titulo : titulos)
      if (titulo.dados.tipo == 'R') {
        porFaixa[titulo.faixa] += titulo.dados.centavos - titulo.dados.baixadoCentavos;
        emAberto += titulo.dados.centavos - titulo.dados.baixadoCentavos;
      }

    ASSERT_EQ(Executa('R', [&](REG_VEDROLPS& pedido) {
                pedido.iDataInicial = PosicaoGerada();
                pedido.cStatusCFRT = longas ? 1 : 0;
                pedido.iDataOcorreInicial = 0;
                pedido.iDataOcorreFinal = 0;
              }),
              S_OK);
    // A band's caption opens its group lines, an empty caption goes on with
    // it; over the last dated band of each section the caption is the same.
    const char* const acima = longas ? "(Acima de 360 dias)" : "(Acima de 90 dias)";
    std::map<std::string, WORD> faixaDaLegenda;
    for (const WORD faixa : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15})
      faixaDaLegenda[LegendaEsperada(faixa, PosicaoGerada())] = faixa;
    std::map<WORD, LONGLONG> impressas;
    WORD atual = 0;
    bool aVencer = false;
    for (const auto& [legenda, valor] : LegendasEValores()) {
      aVencer = aVencer || legenda == "TOTAL VENCIDOS";
      if (legenda == acima)
        atual = aVencer ? 16 : 7;
      else if (const auto achada = faixaDaLegenda.find(legenda); achada != faixaDaLegenda.end())
        atual = achada->second;
      else if (!legenda.empty())
        continue;
      impressas[atual] += Centavos(valor);
    }
    EXPECT_EQ(impressas, porFaixa);
    EXPECT_EQ(Centavos(Linha("TOTAL DE TÍTULOS EM ABERTO").at(1)), emAberto);
    EXPECT_EQ(Centavos(Linha("TOTAL DE TÍTULOS VENCIDOS").at(1)) + Centavos(Linha("TOTAL DE TÍTULOS A VENCER").at(1)),
              emAberto);
    for (const auto& [faixa, valor] : porFaixa) {
      if (faixa == 7 || faixa == 16)
        continue;  // one caption for both
      std::string minusculas = LegendaEsperada(faixa, PosicaoGerada());
      std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      const std::vector<std::string> total = Linha("Total " + minusculas);
      if (!total.empty()) {
        EXPECT_EQ(Centavos(total.at(1)), valor) << faixa;
      }
    }
    // The generated company reaches every band.
    EXPECT_EQ(porFaixa.size(), longas ? 16u : 8u);
  }

  bool TemLinhaDeTexto(const std::string& texto) const
  {
    const std::vector<std::string> linhas = LinhasDoRelatorio();
    return std::find(linhas.begin(), linhas.end(), "*A|" + texto) != linhas.end();
  }
};

TEST(FaixaDoTitulo, DiasDeAtrasoEAVencerEscolhemAFaixa)
{
  const WORD d = DataCompacta(15, 6, 2025);  // a year and more before the last compact date
  const struct {
    int dias;
    BYTE regra;
    bool longas;
    WORD faixa;
  } casos[] = {
      {0, 0, false, 9},      // due on the position date: the first band to fall due
      {-1, 0, false, 0},   {-30, 0, false, 0},  {-31, 0, false, 1},  {-60, 0, false, 1},   {-61, 0, false, 2},
      {-90, 0, false, 2},  {-91, 0, false, 7},  {-91, 0, true, 3},   {-120, 0, true, 3},   {-121, 0, true, 4},
      {-150, 0, true, 4},  {-180, 0, true, 5},  {-181, 0, true, 6},  {-360, 0, true, 6},   {-361, 0, true, 7},
      {-361, 0, false, 7}, {30, 0, false, 9},   {31, 0, false, 10},  {90, 0, false, 11},   {91, 0, false, 16},
      {91, 0, true, 12},   {180, 0, true, 14},  {360, 0, true, 15},  {361, 0, true, 16},
      {-200, 2, false, 9},  // due by a rule: the first band to fall due whatever the date
      {-200, 3, true, 9},  {-200, 1, false, 7},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.dias << " dias, regra " << static_cast<int>(caso.regra));
    EXPECT_EQ(FaixaDoTitulo(static_cast<WORD>(d + caso.dias), d, caso.regra, caso.longas), caso.faixa);
  }
}

TEST(LegendaDaFaixa, DatasContadasDaPosicao)
{
  const WORD meados = DataPosicao();  // 15/06/2026
  const WORD fimDeJunho = DataCompacta(30, 6, 2026);
  const WORD ultimoDia = DataCompacta(31, 12, 2026);  // the last compact date
  const struct {
    WORD posicao;
    WORD faixa;
    bool longas;
    const char* legenda;
  } casos[] = {
      {meados, 0, false, "De 14/06/26 a 16/05/26 (1 a 30 dias)"},
      {meados, 2, false, "De 15/04/26 a 17/03/26 (61 a 90 dias)"},
      {meados, 6, false, "De 16/12/25 a 20/06/25 (181 a 360 dias)"},
      {meados, 7, false, "(Acima de 90 dias)"},
      {meados, 7, true, "(Acima de 360 dias)"},
      {meados, 8, false, "TOTAL VENCIDOS"},
      {meados, 9, false, "De 16/06/26 a 15/07/26 (1 a 30 dias)"},
      {meados, 12, true, "De 14/09/26 a 13/10/26 (91 a 120 dias)"},
      {meados, 16, false, "(Acima de 90 dias)"},
      {meados, 17, false, "TOTAL A VENCER"},
      // Bands that end, or lie wholly, past the last compact date read the
      // calendar, not a date wrapped round to 1848 ("20/01/48").
      {fimDeJunho, 14, true, "De 28/11/26 a 27/12/26 (151 a 180 dias)"},
      {fimDeJunho, 15, true, "De 28/12/26 a 25/06/27 (181 a 360 dias)"},
      {ultimoDia, 9, false, "De 01/01/27 a 30/01/27 (1 a 30 dias)"},
      {ultimoDia, 11, false, "De 02/03/27 a 31/03/27 (61 a 90 dias)"},
      {ultimoDia, 6, true, "De 03/07/26 a 05/01/26 (181 a 360 dias)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.posicao << " faixa " << caso.faixa);
    EXPECT_EQ(std::string(LegendaDaFaixa(caso.faixa, caso.posicao, caso.longas)), caso.legenda);
  }
}

TEST_F(CRelPosicaoGeralTest, TituloQuitadoNaJanelaFicaDeForaEOParcialFicaComOSaldo)
{
  Titulos({
      {1, 'R', ALFA, DataCompacta(2, 1, 2026), Dia(-10), 100000, 100000, 0, 0, 0, 1},
      {2, 'R', BETA, DataCompacta(2, 1, 2026), Dia(-10), 50000, 20000, 0, 0, 0, 1},
  });
  {
    Fixture fixture(Caminho(), EMPRESA_POSICAO);
    fixture.Baixa(TituloDe({1, 'R', ALFA, DataCompacta(2, 1, 2026), 0, 100000}), BaixaDe(1, Dia(-5), 100000));
    fixture.Baixa(TituloDe({2, 'R', BETA, DataCompacta(2, 1, 2026), 0, 50000}), BaixaDe(2, Dia(-5), 20000));
  }
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) { pedido.iOrdenacao = 5; }), S_OK);
  EXPECT_EQ(Linha("De 14/06/26 a 16/05/26 (1 a 30 dias)").at(1), "300,00");
  EXPECT_TRUE(Linha("          Alfa Comércio").empty());
  EXPECT_EQ(Linha("          Beta Ltda").at(1), "300,00");
}

// The open amounts are today's whatever the position date: the header
// names the position date and, without a settlement window, says that the
// amounts are today's.
TEST_F(CRelPosicaoGeralTest, CabecalhoNomeiaAPosicaoEOsValoresDeHojeSemJanela)
{
  Titulos({{1, 'R', ALFA, DataCompacta(2, 1, 2026), Dia(-5), 10000}});
  const struct {
    const char* nome;
    WORD inicioJanela;
    WORD fimJanela;
    bool valoresDeHoje;
  } casos[] = {
      {"com janela", DataCompacta(1, 1, 2025), DataPosicao(), false},
      {"janela sem fim", DataCompacta(1, 1, 2025), 0, false},
      {"sem janela", 0, 0, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ASSERT_EQ(Executa('R', [&](REG_VEDROLPS& pedido) {
                pedido.iDataOcorreInicial = caso.inicioJanela;
                pedido.iDataOcorreFinal = caso.fimJanela;
              }),
              S_OK);
    const std::vector<std::string> linhas = LinhasDoRelatorio();
    const auto tem = [&](const std::string& linha) { return std::find(linhas.begin(), linhas.end(), linha) != linhas.end(); };
    EXPECT_TRUE(tem("*T|Data da posição: 15/06/26"));
    EXPECT_EQ(tem("*T|Valores em aberto na data de hoje (30/06/26)"), caso.valoresDeHoje);
  }
}

TEST_F(CRelPosicaoGeralTest, NadaAImprimirSemTituloOuComTodosQuitadosNaJanela)
{
  EXPECT_EQ(Executa('R'), POSICAO_SEM_TITULOS);  // none selected
  EXPECT_FALSE(RelatorioGerado());
  Titulos({{1, 'R', ALFA, DataCompacta(2, 1, 2026), Dia(-10), 100000, 100000, 0, 0, 0, 1}});
  {
    Fixture fixture(Caminho(), EMPRESA_POSICAO);
    fixture.Baixa(TituloDe({1, 'R', ALFA, DataCompacta(2, 1, 2026), 0, 100000}), BaixaDe(1, Dia(-5), 100000));
  }
  EXPECT_EQ(Executa('R'), POSICAO_SEM_TITULOS);  // none left
  EXPECT_FALSE(RelatorioGerado());
}

TEST_F(CRelPosicaoGeralTest, RankingDeTresComOutrosSomandoOsDemaisPorValor)
{
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA_POSICAO);
    cadastro.Conta(PLANO_CONTABIL, NovaConta(140, "1.1", "Delta ME", CONTA_ANALITICA));
    cadastro.Conta(PLANO_CONTABIL, NovaConta(150, "1.1", "Épsilon", CONTA_ANALITICA));
  }
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({
      {1, 'R', ALFA, emissao, Dia(-5), 10000},  {2, 'R', BETA, emissao, Dia(-6), 50000},
      {3, 'R', GAMA, emissao, Dia(-7), 30000},  {4, 'R', 140, emissao, Dia(-8), 40000},
      {5, 'R', 150, emissao, Dia(-9), 20000},   {6, 'R', ALFA, emissao, Dia(-9), 25000},
  });
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) { pedido.iOrdenacao = 3; }), S_OK);
  const std::vector<std::pair<std::string, std::string>> esperadas = {
      {"De 14/06/26 a 16/05/26 (1 a 30 dias)", "1.750,00"},
      {"          Beta Ltda", "500,00"},
      {"          Delta ME", "400,00"},
      {"          Alfa Comércio", "350,00"},
      {"          Outros", "500,00"},  // Gama 300,00 and Épsilon 200,00
      {"TOTAL VENCIDOS", "1.750,00"},
      {"TOTAL DE TÍTULOS EM ABERTO", "1.750,00"},
      {"TOTAL DE TÍTULOS VENCIDOS", "1.750,00"},
      {"TOTAL DE TÍTULOS A VENCER", "0,00"},
  };
  EXPECT_EQ(LegendasEValores(), esperadas);
  EXPECT_EQ(Linha("          Outros").at(2), "28,57%");  // of the band's total
}

TEST_F(CRelPosicaoGeralTest, FaixaDeUmaCorridaSemLinhaDeTotalEDeDuasComTotal)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({
      {1, 'R', ALFA, emissao, Dia(-5), 10000, 0, 1},
      {2, 'R', BETA, emissao, Dia(-40), 20000, 0, 1},
      {3, 'R', GAMA, emissao, Dia(-45), 30000, 0, 2},
  });
  ASSERT_EQ(Executa('R'), S_OK);
  const std::vector<std::pair<std::string, std::string>> esperadas = {
      {"De 14/06/26 a 16/05/26 (1 a 30 dias)", "100,00"},
      {"De 15/05/26 a 16/04/26 (31 a 60 dias)", "200,00"},  // bearer 1
      {"", "300,00"},                                       // bearer 2
      {"Total de 15/05/26 a 16/04/26 (31 a 60 dias)", "500,00"},
      {"TOTAL VENCIDOS", "600,00"},
      {"TOTAL DE TÍTULOS EM ABERTO", "600,00"},
      {"TOTAL DE TÍTULOS VENCIDOS", "600,00"},
      {"TOTAL DE TÍTULOS A VENCER", "0,00"},
  };
  EXPECT_EQ(LegendasEValores(), esperadas);
  EXPECT_EQ(LinhasDeDados().at(1).at(4), "Banco Aurora");
  EXPECT_EQ(LinhasDeDados().at(2).at(4), "Banco Serra");
}

// The lines to fall due are shares of their section's total, overdue
// section or not (they were all 0 % without one).
TEST_F(CRelPosicaoGeralTest, SemVencidosComecaEmTitulosAVencerSemTotalVencidos)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({{1, 'R', ALFA, emissao, Dia(3), 10000}, {2, 'R', BETA, emissao, Dia(40), 30000}});
  ASSERT_EQ(Executa('R'), S_OK);
  EXPECT_TRUE(TemLinhaDeTexto("TÍTULOS A VENCER"));
  EXPECT_FALSE(TemLinhaDeTexto("TÍTULOS VENCIDOS"));
  EXPECT_TRUE(Linha("TOTAL VENCIDOS").empty());
  EXPECT_EQ(Linha("De 16/06/26 a 15/07/26 (1 a 30 dias)").at(2), "25,00%");
  EXPECT_EQ(Linha("De 16/07/26 a 14/08/26 (31 a 60 dias)").at(2), "75,00%");
  EXPECT_EQ(Linha("TOTAL A VENCER").at(1), "400,00");
  EXPECT_EQ(Linha("TOTAL A VENCER").at(2), "100,00%");
  EXPECT_EQ(Linha("TOTAL DE TÍTULOS A VENCER").at(2), "100,00%");
}

TEST_F(CRelPosicaoGeralTest, PercentualSobreOTodoUmaSoLinhaGeralACem)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({{1, 'R', ALFA, emissao, Dia(-5), 30000}, {2, 'R', BETA, emissao, Dia(5), 10000}});
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) { pedido.cTipoRecursos = 1; }), S_OK);
  EXPECT_EQ(Linha("De 14/06/26 a 16/05/26 (1 a 30 dias)").at(2), "75,00%");
  EXPECT_EQ(Linha("De 16/06/26 a 15/07/26 (1 a 30 dias)").at(2), "25,00%");
  EXPECT_EQ(Linha("TOTAL DE TÍTULOS EM ABERTO").at(2), "100,00%");
  EXPECT_TRUE(Linha("TOTAL DE TÍTULOS VENCIDOS").empty());
  EXPECT_TRUE(Linha("TOTAL DE TÍTULOS A VENCER").empty());
}

// A report that could not be written used to answer 0x40228, a positive
// "nothing to print"; the builder's failure now reaches the caller.
TEST_F(CRelPosicaoGeralTest, FalhaDoMontadorVoltaNegativaNaoComoNadaAImprimir)
{
  Titulos({{1, 'R', ALFA, DataCompacta(2, 1, 2026), Dia(-5), 30000}});
  HKEY chave = nullptr;
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", &chave), ERROR_SUCCESS);
  RegDeleteValueA(chave, "Relatorios");
  RegCloseKey(chave);
  EXPECT_EQ(Executa('R'), E_RELATORIOS_SEM_PASTA);
  PedidoPosicao foraDaPasta('R', u"../fora.txt");
  CRelPosicaoGeral relatorio;
  relatorio.Inicializa(EMPRESA_POSICAO, 3, 77);
  EXPECT_EQ(relatorio.PosicaoGeralTitulos(&foraDaPasta.reg), E_INVALIDARG);
}

// A title settled whole after the window stays with nothing open: the base
// of the shares is 0, and the shares are 0, not a division by zero.
TEST_F(CRelPosicaoGeralTest, BaseZeroDaPercentuaisZeroSemDividirPorZero)
{
  Titulos({{1, 'R', ALFA, DataCompacta(2, 1, 2026), Dia(-5), 30000, 30000, 1, 0, 0, 1}});
  {
    Fixture fixture(Caminho(), EMPRESA_POSICAO);
    fixture.Baixa(TituloDe({1, 'R', ALFA, DataCompacta(2, 1, 2026), 0, 30000}), BaixaDe(1, Dia(3), 30000));
  }
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) { pedido.cTotalizar = 1; }), S_OK);
  EXPECT_EQ(Linha("De 14/06/26 a 16/05/26 (1 a 30 dias)").at(1), "0,00");
  EXPECT_EQ(Linha("De 14/06/26 a 16/05/26 (1 a 30 dias)").at(2), "0,00%");
  EXPECT_TRUE(TemLinhaDeTexto("TOTALIZAÇÃO POR PORTADOR"));
  EXPECT_EQ(Linha("Banco Aurora").at(2), "0,00%");
  EXPECT_EQ(Linha("Total").at(2), "0,00%");
}

// With the payables kept apart the third column holds amounts: the shares
// of the totals by bearer are handed to it as amounts too (a text there
// was read as an amount).
TEST_F(CRelPosicaoGeralTest, PagarAParteTotaisPorPortadorComAParticipacaoComoValor)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({{1, 'R', ALFA, emissao, Dia(-5), 30000, 0, 1}, {2, 'R', BETA, emissao, Dia(-5), 10000, 0, 2}});
  ASSERT_EQ(Executa('T', [](REG_VEDROLPS& pedido) {
              pedido.iPonteiroCarteira = 2;
              pedido.cTotalizar = 1;
            }),
            S_OK);
  EXPECT_EQ(Linha("Banco Aurora").at(1), "300,00");
  EXPECT_EQ(Linha("Banco Aurora").at(2), "75,00");
  EXPECT_EQ(Linha("Banco Serra").at(2), "25,00");
}

TEST_F(CRelPosicaoGeralTest, PagarAParteNaoEntraNasFaixasEAparecenNaColuna103)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({
      {1, 'R', ALFA, emissao, Dia(-5), 30000},
      {2, 'P', ZETA, emissao, Dia(-6), 12000},
      {3, 'P', ETA, emissao, Dia(40), 8000},
  });
  ASSERT_EQ(Executa('T', [](REG_VEDROLPS& pedido) { pedido.iPonteiroCarteira = 2; }), S_OK);
  const std::vector<std::string> faixa = Linha("De 14/06/26 a 16/05/26 (1 a 30 dias)");
  EXPECT_EQ(faixa.at(1), "300,00");  // the receivable alone
  EXPECT_EQ(faixa.at(2), "120,00");  // the payables of the band
  EXPECT_EQ(Linha("TOTAL VENCIDOS").at(2), "120,00");
  EXPECT_EQ(Linha("TOTAL DE TÍTULOS A VENCER").at(2), "80,00");
  EXPECT_EQ(Linha("TOTAL DE TÍTULOS EM ABERTO").at(1), "300,00");
  EXPECT_EQ(Linha("TOTAL DE TÍTULOS EM ABERTO").at(2), "200,00");
}

TEST_F(CRelPosicaoGeralTest, JurosSoNosTitulosDoTipoPedido)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  tagREG_RECPAGPS receber = TituloDe({1, 'R', ALFA, emissao, Dia(-30), 100000});
  tagREG_RECPAGPS pagar = TituloDe({2, 'P', ZETA, emissao, Dia(-30), 100000});
  for (tagREG_RECPAGPS* titulo : {&receber, &pagar}) {
    titulo->percJuros = 30000;  // 3 % a month, simple
    titulo->periodoJuros = 'M';
  }
  {
    Fixture fixture(Caminho(), EMPRESA_POSICAO);
    fixture.Titulo(receber);
    fixture.Titulo(pagar);
  }
  const auto valorDaFaixa = [&](BYTE tipoTitulo) {
    EXPECT_EQ(Executa('T', [&](REG_VEDROLPS& pedido) {
                pedido.cConsiderarJuros = 'S';
                pedido.cTipoTitulo = tipoTitulo;
              }),
              S_OK);
    return Linha("De 14/06/26 a 16/05/26 (1 a 30 dias)").at(1);
  };
  const std::string soPagar = valorDaFaixa(2);
  const std::string todos = valorDaFaixa(0);
  EXPECT_GT(Centavos(soPagar), 200000);
  EXPECT_EQ(Centavos(todos) - 200000, 2 * (Centavos(soPagar) - 200000));
}

// A bearer and a collection kind asked: only their titles, named in the
// header, and the columns of the names left empty.
TEST_F(CRelPosicaoGeralTest, PortadorETipoDeCobrancaFiltramENomeiamOCabecalho)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({
      {1, 'R', ALFA, emissao, Dia(-5), 10000, 0, 1, 1},
      {2, 'R', BETA, emissao, Dia(-5), 20000, 0, 2, 1},
      {3, 'R', GAMA, emissao, Dia(-5), 40000, 0, 1, 2},
  });
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) {
              pedido.iPortador = 1;
              pedido.iTipoCobranca = 1;
            }),
            S_OK);
  const std::vector<std::string> linhas = LinhasDoRelatorio();
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "*T|Tipo de Cobrança: Boleto  Portador: Banco Aurora"),
            linhas.end());
  const std::vector<std::string> faixa = Linha("De 14/06/26 a 16/05/26 (1 a 30 dias)");
  EXPECT_EQ(faixa, (std::vector<std::string>{"De 14/06/26 a 16/05/26 (1 a 30 dias)", "100,00", "100,00%", "", ""}));
}

// ---- Horizontal variant.

TEST_F(CRelPosicaoGeralTest, HorizontalEscalaEmMilharesOuUnidades)
{
  Titulos({{1, 'R', ALFA, DataCompacta(2, 1, 2026), Dia(-5), 1234567}});
  const struct {
    BYTE escala;
    const char* valor;
  } casos[] = {{0, "12.345,67"}, {1, "12,35"}, {2, "12.346,00"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.escala));
    ASSERT_EQ(Executa('R', [&](REG_VEDROLPS& pedido) {
                pedido.iPonteiroCarteira = 1;
                pedido.iDataFinal = caso.escala;
              }),
              S_OK);
    const std::vector<std::string> alfa = LinhasDeDados().at(0);
    EXPECT_EQ(alfa.at(1), "Alfa Comércio");
    EXPECT_EQ(alfa.at(3), caso.valor);  // in the section
    EXPECT_EQ(alfa.at(5), caso.valor);  // band 0
  }
}

TEST_F(CRelPosicaoGeralTest, HorizontalClienteNasDuasSecoesSomaAsDuasNaColuna103)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({
      {1, 'R', ALFA, emissao, Dia(-5), 10000},
      {2, 'R', ALFA, emissao, Dia(50), 25000},
      {3, 'R', BETA, emissao, Dia(-70), 40000},
  });
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) { pedido.iPonteiroCarteira = 1; }), S_OK);
  const Linhas linhas = LinhasDeDados();
  // Beta and Alfa overdue (by amount), the totals, Alfa to fall due, the totals.
  ASSERT_GE(linhas.size(), 8u);
  EXPECT_EQ(linhas[0].at(0), "C002");
  EXPECT_EQ(linhas[1].at(0), "C001");
  EXPECT_EQ(linhas[1].at(2), "350,00");
  EXPECT_EQ(linhas[1].at(3), "100,00");
  EXPECT_EQ(linhas[1].at(4), "20,00%");
  EXPECT_EQ(linhas[2].at(0), "TOTAL VENCIDOS");
  EXPECT_EQ(linhas[2].at(3), "500,00");
  EXPECT_EQ(linhas[4].at(0), "C001");
  EXPECT_EQ(linhas[4].at(2), "350,00");
  EXPECT_EQ(linhas[4].at(3), "250,00");
  EXPECT_EQ(linhas[4].at(6), "250,00");  // band 10, 31 to 60 days
}

TEST_F(CRelPosicaoGeralTest, HorizontalPorValorMaiorPrimeiroMesmoAcimaDe214Mil)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({
      {1, 'R', ALFA, emissao, Dia(-5), 30000000},   // 300.000,00
      {2, 'R', BETA, emissao, Dia(-5), 50000000},   // 500.000,00
      {3, 'R', GAMA, emissao, Dia(-5), 21474900},   // 214.749,00
  });
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) { pedido.iPonteiroCarteira = 1; }), S_OK);
  const Linhas linhas = LinhasDeDados();
  EXPECT_EQ(linhas.at(0).at(1), "Beta Ltda");
  EXPECT_EQ(linhas.at(1).at(1), "Alfa Comércio");
  EXPECT_EQ(linhas.at(2).at(1), "Gama SA");
}

TEST_F(CRelPosicaoGeralTest, HorizontalPorNomeOuNaOrdemDeCriacao)
{
  const WORD emissao = DataCompacta(2, 1, 2026);
  Titulos({
      {1, 'R', GAMA, emissao, Dia(-5), 10000},
      {2, 'R', BETA, emissao, Dia(-5), 30000},
      {3, 'R', ALFA, emissao, Dia(-45), 20000},
  });
  const struct {
    WORD ordem;
    std::vector<std::string> nomes;
  } casos[] = {
      {1, {"Alfa Comércio", "Beta Ltda", "Gama SA"}},
      {2, {"Beta Ltda", "Gama SA", "Alfa Comércio"}},  // band 0 by amount, then band 1
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ordem);
    ASSERT_EQ(Executa('R', [&](REG_VEDROLPS& pedido) {
                pedido.iPonteiroCarteira = 1;
                pedido.iTamanhoLivro = caso.ordem;
              }),
              S_OK);
    const Linhas linhas = LinhasDeDados();
    std::vector<std::string> nomes;
    for (std::size_t i = 0; i < 3; ++i)
      nomes.push_back(linhas.at(i).at(1));
    EXPECT_EQ(nomes, caso.nomes);
  }
}

TEST_F(CRelPosicaoGeralTest, HorizontalSoVencidosImprimeASecaoSeuTotalEOGeral)
{
  Titulos({{1, 'R', ALFA, DataCompacta(2, 1, 2026), Dia(-5), 10000}});
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) { pedido.iPonteiroCarteira = 1; }), S_OK);
  EXPECT_TRUE(TemLinhaDeTexto("TÍTULOS VENCIDOS"));
  EXPECT_FALSE(TemLinhaDeTexto("TÍTULOS A VENCER"));
  std::vector<std::string> legendas;
  for (const std::vector<std::string>& celulas : LinhasDeDados())
    legendas.push_back(celulas.at(0));
  EXPECT_EQ(legendas, (std::vector<std::string>{"C001", "TOTAL VENCIDOS", "", "TOTAL DE TÍTULOS EM ABERTO", ""}));
}

// ---- Properties of a generated company (fixed seed).

TEST_F(CRelPosicaoGeralTest, FaixasSomamOEmAbertoDeUmaEmpresaGerada)
{
  VerificaFaixasSomamOEmAberto(false, 20262);
}

TEST_F(CRelPosicaoGeralTest, FaixasLongasSomamOEmAbertoDeUmaEmpresaGerada)
{
  VerificaFaixasSomamOEmAberto(true, 20261);
}

// The settlements of a block's titles summed in one server call leave out
// the titles settled whole inside the window, and keep those settled in
// part, after it, or with more settlements filed than the title counts, as
// when each title's settlements are read on their own (the path taken when
// that call fails).
TEST_F(CRelPosicaoGeralTest, SomasDoBlocoComoTituloATitulo)
{
  const std::vector<TituloGerado> titulos = GeraTitulos(400, 20263, false);
  const WORD inicio = DataCompacta(1, 1, 2025);
  const WORD fim = DataCompacta(31, 5, 2025);
  LONGLONG emAberto = 0;
  {
    Fixture fixture(Caminho(), EMPRESA_POSICAO);
    std::mt19937 sorteio(7);
    for (const TituloGerado& gerado : titulos) {
      DadosTitulo dados = gerado.dados;
      enum { SEM_BAIXAS, NA_JANELA, A_SEGUNDA_DEPOIS, A_PRIMEIRA_DEPOIS, SO_A_PRIMEIRA_CONTA };
      const auto tipo = static_cast<int>(sorteio() % 5);
      const LONGLONG parte = dados.centavos / 3;
      dados.baixadoCentavos = tipo == SEM_BAIXAS ? 0 : parte;
      dados.baixas = tipo == SEM_BAIXAS ? 0 : tipo == SO_A_PRIMEIRA_CONTA ? 1 : 2;
      fixture.Titulo(TituloDe(dados));
      if (dados.tipo == 'R' && dados.emissao >= inicio && dados.emissao <= fim && tipo != NA_JANELA)
        emAberto += dados.centavos - dados.baixadoCentavos;
      if (tipo == SEM_BAIXAS)
        continue;
      const tagREG_RECPAGPS titulo = TituloDe(dados);
      fixture.Baixa(titulo, BaixaDe(1, tipo == A_PRIMEIRA_DEPOIS ? static_cast<WORD>(fim + 1) : inicio, parte));
      fixture.Baixa(titulo, BaixaDe(2, tipo == A_SEGUNDA_DEPOIS ? static_cast<WORD>(fim + 5) : fim,
                                    dados.centavos - parte));
    }
  }
  const auto janela = [&](REG_VEDROLPS& pedido) {
    pedido.iDataInicial = PosicaoGerada();
    pedido.iDataOcorreInicial = inicio;
    pedido.iDataOcorreFinal = fim;
    pedido.iOrdenacao = 50;
  };
  ASSERT_EQ(Executa('R', janela), S_OK);
  const std::vector<std::string> numaChamada = LinhasDoRelatorio();
  EXPECT_EQ(Centavos(Linha("TOTAL DE TÍTULOS EM ABERTO").at(1)), emAberto);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_RECPAG, "SomaBaixasDosTitulos"), 1);
  EXPECT_EQ(m_falhas->ContaChamadas(SERVIDOR_RECPAG, "BuscaRegistrosBaixa"), 0);

  m_falhas->FalhaNaChamada(SERVIDOR_RECPAG, "SomaBaixasDosTitulos", E_FAIL);
  ASSERT_EQ(Executa('R', janela), S_OK);
  EXPECT_GT(m_falhas->ContaChamadas(SERVIDOR_RECPAG, "BuscaRegistrosBaixa"), 0);
  EXPECT_EQ(LinhasDoRelatorio(), numaChamada);
}

TEST_F(CRelPosicaoGeralTest, PosicaoHorizontalColunasSomamAsLinhas)
{
  const std::vector<TituloGerado> titulos = GeraTitulos(300, 4242, true);
  {
    Fixture fixture(Caminho(), EMPRESA_POSICAO);
    for (const TituloGerado& titulo : titulos)
      fixture.Titulo(TituloDe(titulo.dados));
  }
  ASSERT_EQ(Executa('R', [](REG_VEDROLPS& pedido) {
              pedido.iDataInicial = PosicaoGerada();
              pedido.iPonteiroCarteira = 1;
              pedido.cStatusCFRT = 1;
              pedido.iDataOcorreInicial = 0;
              pedido.iDataOcorreFinal = 0;
            }),
            S_OK);
  // Per section: each line's bands add up to its amount in the section, the
  // lines of each column add up to the total line's column.
  std::vector<LONGLONG> colunas(9, 0);  // 104 and 106 to 113
  std::vector<LONGLONG> geral(9, 0);
  int linhasDePessoa = 0;
  for (const std::vector<std::string>& celulas : LinhasDeDados()) {
    if (celulas.at(0).empty())
      continue;  // the shares under a total
    std::vector<LONGLONG> valores;
    valores.push_back(Centavos(celulas.at(3)));
    for (std::size_t i = 5; i < 13; ++i)
      valores.push_back(Centavos(celulas.at(i)));
    if (celulas.at(0).rfind("TOTAL", 0) == 0) {
      if (celulas.at(0) == "TOTAL DE TÍTULOS EM ABERTO") {
        EXPECT_EQ(valores, geral);
      } else {
        EXPECT_EQ(valores, colunas) << celulas.at(0);
        for (std::size_t i = 0; i < valores.size(); ++i)
          geral[i] += valores[i];
      }
      colunas.assign(9, 0);
      continue;
    }
    ++linhasDePessoa;
    LONGLONG somaDasFaixas = 0;
    for (std::size_t i = 1; i < valores.size(); ++i)
      somaDasFaixas += valores[i];
    EXPECT_EQ(somaDasFaixas, valores[0]) << celulas.at(1);
    for (std::size_t i = 0; i < valores.size(); ++i)
      colunas[i] += valores[i];
  }
  EXPECT_GT(linhasDePessoa, 3);
  LONGLONG emAberto = 0;
  for (const TituloGerado& titulo : titulos)
    if (titulo.dados.tipo == 'R')
      emAberto += titulo.dados.centavos - titulo.dados.baixadoCentavos;
  EXPECT_EQ(geral[0], emAberto);
}

}  // namespace
