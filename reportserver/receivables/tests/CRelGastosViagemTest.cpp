// The travel expenses report in the test's process, over the small company
// of AmbienteViagens: the groups, the account list, the fuel section.
#include "reportserver/receivables/CRelGastosViagem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteViagens.h"
#include "servers/mestres/ServidorVeiculo.h"
#include "servers/plano/ServidorPlano.h"

namespace {

// Gera writes the same name again as a UTF-16 literal, and the two must agree: the lines are read
// back through this one, and a check that no report was generated would pass for the wrong reason
// if they differed.
constexpr char ARQUIVO[] = "gastos.txt";
// The order of these nine fields fixes the order of the cells the tests compare: date,
// description, the two readings, distance, litres, distance per litre, price per litre, amount.
// The amount must stay last, because Valores takes the last cell of a line.
constexpr char LEIAUTE[] =
    "campo=101|Data|10|C\ncampo=103|Descrição|40|E\ncampo=201|Km Ini|8|D\ncampo=202|Km Fim|8|D\n"
    "campo=203|Km|6|D\ncampo=204|Litros|8|D\ncampo=205|Km/l|6|D\ncampo=206|R$/l|6|D\ncampo=207|Valor|12|D\n";

using Linha = std::vector<std::string>;
using Linhas = std::vector<Linha>;

// Initialising in the constructor gives each Gera call a report object of its own, so nothing a
// previous run kept in the object can reach the next.
class RelatorioGastos : public CRelGastosViagem {
 public:
  RelatorioGastos() { Inicializa(EMPRESA_TESTE, 3, 77); }
};

class CRelGastosViagemTest : public AmbienteViagens {
 protected:
  // `ajusta` changes the request after its defaults are set and before the report reads it. The
  // result is returned unchecked, so that tests of failures can compare the code.
  template <class Ajuste>
  HRESULT Gera(Ajuste&& ajusta)
  {
    PedidoViagens pedido(u"gastos.txt");
    ajusta(pedido.reg);
    RelatorioGastos relatorio;
    return relatorio.GastosViagem(&pedido.reg);
  }
  Linhas Dados() const { return LinhasDeDados(RelatorioDe(ARQUIVO)); }

  // The lines whose first field is `texto`.
  Linhas Comecando(const std::string& texto) const
  {
    // The whole first field must be equal, not just its beginning, so callers give the complete
    // caption. Empty lines are skipped before their first field is read.
    Linhas achadas;
    for (const Linha& linha : Dados())
      if (!linha.empty() && linha[0] == texto)
        achadas.push_back(linha);
    return achadas;
  }
};

// The file shows the emphasised texts without their style bytes.
const std::string TOTAL_GASTOS = "TOTAL GASTOS";

// The last field of the lines that begin with `texto`.
std::vector<std::string> Valores(const Linhas& linhas)
{
  // back() needs a line with at least one field, which Comecando guarantees for the lines it
  // returns.
  std::vector<std::string> valores;
  for (const Linha& linha : linhas)
    valores.push_back(linha.back());
  return valores;
}

// The single element expected for TOTAL GASTOS is what shows that the two advances were merged:
// separate groups would each print a total. The accounts add up to it, 390,00 + 610,00 = 1.000,00.
TEST_F(CRelGastosViagemTest, DoisAdiantamentosDoMesmoVeiculoFormamUmGrupo)
{
  GravaViagens();
  LeiauteDe("PCV", LEIAUTE);
  ASSERT_EQ(Gera([](REG_VEDROLPS&) {}), S_OK);
  // Advance 3, without vehicle and without expenses, prints nothing.
  EXPECT_EQ(Comecando("ABC1D23 Entregas Furgão").size(), 1u);
  EXPECT_EQ(Valores(Comecando("4.5.01  4.5.01  Combustível")), std::vector<std::string>{"390,00"});
  EXPECT_EQ(Valores(Comecando("4.5.02  4.5.02  Hospedagem")), std::vector<std::string>{"610,00"});
  EXPECT_EQ(Valores(Comecando(TOTAL_GASTOS)), std::vector<std::string>{"1.000,00"});
}

TEST_F(CRelGastosViagemTest, PorViajanteCadaUmTemSeuGrupo)
{
  GravaViagens();
  LeiauteDe("PCV", LEIAUTE);
  // With 1 the groups are by traveller instead of by vehicle. The same expenses are split
  // differently, so 750,00 + 250,00 gives the 1.000,00 of the grouping by vehicle.
  ASSERT_EQ(Gera([](REG_VEDROLPS& pedido) { pedido.cTipoRelatorio = 1; }), S_OK);
  EXPECT_EQ(Comecando("1.1.05.01 Ana Viajante").size(), 1u);
  EXPECT_EQ(Comecando("1.1.05.02 Bruno Viajante").size(), 1u);
  EXPECT_EQ(Valores(Comecando(TOTAL_GASTOS)), (std::vector<std::string>{"750,00", "250,00"}));
}

TEST_F(CRelGastosViagemTest, ListaDeContasMostraSoAsSuasContasENoTotal)
{
  GravaViagens();
  LeiauteDe("PCV", LEIAUTE);
  BstrPtr contas(SysAllocString(u"66\n"));
  // release() gives up the string, so BstrPtr no longer frees it once the request has it. It also
  // leaves `contas` empty, so this adjustment can serve one run only.
  ASSERT_EQ(Gera([&](REG_VEDROLPS& pedido) { pedido.bsContas.Guarda(contas.release()); }), S_OK);
  EXPECT_TRUE(Comecando("4.5.01  4.5.01  Combustível").empty());
  EXPECT_EQ(Comecando("4.5.02  4.5.02  Hospedagem").size(), 1u);
  // The total follows the filter too: 1.000,00 less the 390,00 of fuel left out.
  EXPECT_EQ(Valores(Comecando(TOTAL_GASTOS)), std::vector<std::string>{"610,00"});
}

// One summary per date: the first starts from the advance's reading, the
// second from the next advance's; distance, litres, distance and price per
// litre; with the detail, each refuelling's distance since the previous one.
TEST_F(CRelGastosViagemTest, CombustivelTemUmResumoPorDataEODetalheDeCadaAbastecimento)
{
  GravaViagens();
  LeiauteDe("PCV", LEIAUTE);
  ASSERT_EQ(Gera([](REG_VEDROLPS& pedido) { pedido.cDetalharBaixas = 1; }), S_OK);
  const Linhas linhas = Dados();
  // 1400 - 1000 = 400 of distance; 400 / 50 litres = 8.00 and 300,00 / 50 = 6,00. The distance per
  // litre is printed with a point, the other decimals with a comma.
  const Linha primeiro = {"10/03/26", "Abastecimentos Diversos", "1000", "1400", "400", "50,00", "8.00", "6,00",
                          "300,00"};
  // Starts at 1400, the next advance's reading; 100 / 15 litres is rounded to 6.67.
  const Linha segundo = {"20/03/26", "Abastecimentos Diversos", "1400", "1500", "100", "15,00", "6.67", "6,00",
                         "90,00"};
  // The two refuellings split the first summary: 200 + 200 of distance, 25 + 25 litres, 150,00 +
  // 150,00.
  const Linha detalhe1 = {" ", "Posto Sol - NF - 111", "1000", "1200", "200", "25,00", "8.00", "6,00", "150,00"};
  const Linha detalhe2 = {" ", "Posto Lua - NF - 222", "1200", "1400", "200", "25,00", "8.00", "6,00", "150,00"};
  // Looks for each line anywhere in the report, so neither the order nor further lines are checked
  // here.
  for (const Linha& esperada : {primeiro, segundo, detalhe1, detalhe2})
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), esperada), linhas.end()) << testing::PrintToString(esperada);
}

TEST_F(CRelGastosViagemTest, AbastecimentoSemLitrosMostraZeroPorLitro)
{
  GravaCadastros();
  {
    FixtureViagens f(Caminho(), EMPRESA_TESTE);
    REG_ADIANTAMENTO_VIAGEM adiantamento = NovoAdiantamentoViagem(5, Marco(12), 71, 2, 100 * REAL);
    adiantamento.odometroSaida = 500;
    f.Adiantamento(adiantamento);
    Entrada(f, 5, EntradaViagem(301, Marco(12), 3, 40), {{65, 40 * REAL, 0, "combustível"}});
    // A reading of 600 with zero litres: the distance is still 600 - 500 = 100, but both per-litre
    // columns would divide by zero and must print as zero.
    f.Abastecimento(5, NovoAbastecimento("9", "Posto Sol", 65, 600, 0, 40 * REAL));
  }
  LeiauteDe("PCV", LEIAUTE);
  ASSERT_EQ(Gera([](REG_VEDROLPS&) {}), S_OK);
  const Linhas resumo = Comecando("12/03/26");
  ASSERT_EQ(resumo.size(), 1u);
  EXPECT_EQ(resumo[0], (Linha{"12/03/26", "Abastecimentos Diversos", "500", "600", "100", "0,00", "0.00", "0,00",
                              "40,00"}));
}

// Two fuel accounts of one vehicle on one date: the first runs from the
// advance's reading, the second from where the first ended, in the summary
// and in the detail.
TEST_F(CRelGastosViagemTest, SegundaContaDeCombustivelComecaOndeAPrimeiraTerminou)
{
  GravaCadastros();
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA_TESTE);
    _RegContaPS arla = NovaConta(67, "4.5.03", "Arla", CONTA_ANALITICA);
    PoeTexto(arla.chave, "4.5.03");
    PoeTexto(arla.codigo, "4.5.03");
    cadastro.Conta(PLANO_CONTABIL, arla);
  }
  {
    FixtureViagens f(Caminho(), EMPRESA_TESTE);
    REG_ADIANTAMENTO_VIAGEM adiantamento = NovoAdiantamentoViagem(5, Marco(12), 71, 2, 300 * REAL);
    adiantamento.odometroSaida = 500;
    f.Adiantamento(adiantamento);
    Entrada(f, 5, EntradaViagem(301, Marco(12), 3, 160),
            {{65, 120 * REAL, 0, "diesel"}, {67, 40 * REAL, 0, "arla"}});
    f.Abastecimento(5, NovoAbastecimento("11", "Posto Sol", 65, 700, 20 * REAL, 120 * REAL));
    f.Abastecimento(5, NovoAbastecimento("12", "Posto Lua", 67, 760, 10 * REAL, 40 * REAL));
  }
  LeiauteDe("PCV", LEIAUTE);
  ASSERT_EQ(Gera([](REG_VEDROLPS& pedido) { pedido.cDetalharBaixas = 1; }), S_OK);
  const Linhas linhas = Dados();
  // The second account starts at 700, not at the advance's 500: 760 - 700 = 60, and 60 / 10 litres
  // = 6.00. Starting again from 500 would count the first 200 twice.
  const Linha esperadas[] = {
      {"12/03/26", "Abastecimentos Diversos", "500", "700", "200", "20,00", "10.00", "6,00", "120,00"},
      {" ", "Posto Sol - NF - 11", "500", "700", "200", "20,00", "10.00", "6,00", "120,00"},
      {"12/03/26", "Abastecimentos Diversos", "700", "760", "60", "10,00", "6.00", "4,00", "40,00"},
      {" ", "Posto Lua - NF - 12", "700", "760", "60", "10,00", "6.00", "4,00", "40,00"},
  };
  // Keeps summaries by their date and details by the " - NF - " of their description, in report
  // order, so the comparison also proves that each detail follows its own summary.
  std::vector<Linha> achadas;
  for (const Linha& linha : linhas)
    if (linha.size() > 1 && (linha[0] == "12/03/26" || linha[1].find(" - NF - ") != std::string::npos))
      achadas.push_back(linha);
  EXPECT_EQ(achadas, std::vector<Linha>(std::begin(esperadas), std::end(esperadas)));
  EXPECT_EQ(Valores(Comecando(TOTAL_GASTOS)), std::vector<std::string>{"160,00"});
}

TEST_F(CRelGastosViagemTest, SemLancamentoDeDespesasNadaAImprimir)
{
  GravaCadastros();
  {
    FixtureViagens f(Caminho(), EMPRESA_TESTE);
    f.Adiantamento(NovoAdiantamentoViagem(3, Marco(25), 71, 1, 300 * REAL));
    // The one line is on account 71, the number also given to the advance, and not on an expense
    // account such as 65 or 66, so there is nothing to group.
    Entrada(f, 3, EntradaViagem(107, Marco(25), 1, 300, 21), {{71, 300 * REAL, 21, ""}});
  }
  LeiauteDe("PCV", LEIAUTE);
  EXPECT_EQ(Gera([](REG_VEDROLPS&) {}), GASTOS_SEM_DADOS);
  EXPECT_FALSE(Gerado(ARQUIVO));
}

// By vehicle, a group without one has a heading line without its first field.
TEST_F(CRelGastosViagemTest, GrupoSemVeiculoTemCabecalhoSemPrimeiroCampo)
{
  GravaCadastros();
  {
    FixtureViagens f(Caminho(), EMPRESA_TESTE);
    // The 0 stands where the other advances give their vehicle, and leaves this one without any.
    f.Adiantamento(NovoAdiantamentoViagem(4, Marco(12), 71, 0, 100 * REAL));
    Entrada(f, 4, EntradaViagem(401, Marco(12), 3, 80), {{66, 80 * REAL, 0, "Hotel Central"}});
  }
  LeiauteDe("PCV", LEIAUTE);
  ASSERT_EQ(Gera([](REG_VEDROLPS&) {}), S_OK);
  const Linhas linhas = Dados();
  ASSERT_FALSE(linhas.empty());
  // The heading is one cell shorter than the layout, so the blank checked next is the first cell
  // that remains.
  EXPECT_EQ(linhas[0].size(), 8u);  // nine fields chosen
  EXPECT_EQ(linhas[0][0], " ");
}

// Advances 1 and 2 share vehicle 1, advances 1 and 3 traveller 71: each
// vehicle and account is asked of its server once in the whole report.
TEST_F(CRelGastosViagemTest, CadaVeiculoEViajanteLidoUmaVez)
{
  GravaViagens();
  LeiauteDe("PCV", LEIAUTE);
  for (const BYTE agrupamento : {0, 1}) {
    SCOPED_TRACE(agrupamento);
    // The count of 1 is per report, so a pass must not see the reads recorded by the one before.
    m_falhas->Limpa();
    m_falhas->LigaRegistro(true);
    ASSERT_EQ(Gera([&](REG_VEDROLPS& pedido) { pedido.cTipoRelatorio = agrupamento; }), S_OK);
    std::map<std::string, int> leituras;
    for (const ChamadaServidor& chamada : m_falhas->Chamadas())
      if (chamada.metodo == "Le" && (chamada.servidor == SERVIDOR_VEICULO || chamada.servidor == SERVIDOR_PLANO))
        ++leituras[chamada.servidor + " " + chamada.argumentos];
    for (const auto& [chave, vezes] : leituras)
      EXPECT_EQ(vezes, 1) << chave;
    // The loop above would pass with no reads recorded at all; these two checks prove that the
    // vehicle and the traveller's account were read, under both groupings.
    EXPECT_EQ(leituras.count("Veiculo codigo=1"), 1u);
    EXPECT_EQ(leituras.count("Plano conta=71"), 1u);
  }
}

TEST_F(CRelGastosViagemTest, FalhaDeServidorVoltaSemRelatorio)
{
  GravaViagens();
  LeiauteDe("PCV", LEIAUTE);
  for (const char* metodo : {"BuscaAdiantamentosViagem", "BuscaLancamentosAdiantamento", "BuscaAbastecimentos"}) {
    SCOPED_TRACE(metodo);
    // Clears the failure set for the previous method, so that each pass tests one failing read.
    m_falhas->Limpa();
    m_falhas->FalhaNaChamada(SERVIDOR_TESOURARIA, metodo, E_FAIL);
    EXPECT_EQ(Gera([](REG_VEDROLPS&) {}), E_FAIL);
    EXPECT_FALSE(Gerado(ARQUIVO));
  }
}

}  // namespace
