/*
 * Runs the settlement report against a real store and checks what it builds. A test writes titles
 * and settlements through Fixture, writes a layout that lists the columns wanted, fills a
 * PedidoBaixas and calls Executa. The result is then read from the model cell by cell, by the
 * field numbers the layout named, or from the generated text file. Layout and data must be in
 * place before Executa, and the model is read only after the result code is known. The server
 * double m_falhas records calls or makes a chosen one fail. The last test compares the report of a
 * generated company with the titles read straight from its store.
 */
#include "reportserver/receivables/CRelatorioBaixas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteBaixas.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/filial/ServidorFilial.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/fixtures/Fixture.h"

namespace {

constexpr LONGLONG REAIS = 10000;  // CY units of one real

// A receivable of Alfa or a payable of Beta issued on 10/05/2026, due
// 25/05/2026.
tagREG_RECPAGPS Titulo(LONG numero, char tipo, LONGLONG valor)
{
  tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, DataCompacta(10, 5, 2026), valor);
  titulo.vencimento = DataCompacta(25, 5, 2026);
  // Any type other than 'R' falls on the payable side, with Beta as the party and the "FAT"
  // document number.
  titulo.clienteFornecedor = tipo == 'R' ? CLIENTE_ALFA : FORNECEDOR_BETA;
  titulo.filial = 1;
  titulo.estadoCalculo = 1;
  std::strcpy(titulo.numeroTitulo, tipo == 'R' ? "NF 000001" : "FAT 000002");
  return titulo;
}

// The title with its settlements (their count set in the title).
void GravaComBaixas(const std::string& caminho, tagREG_RECPAGPS titulo, const std::vector<tagREG_BAIXAPS>& baixas)
{
  // The title is a copy, so the count and the settled total set here do not reach the caller's
  // record. Callers may go on using their own title as a key, since its number and issue date are
  // the same. The total is added to what the title already holds: settlements of 300.00, 200.00
  // and 100.00 on a fresh title leave 600.00.
  titulo.quantidadeBaixas = static_cast<WORD>(baixas.size());
  for (const tagREG_BAIXAPS& baixa : baixas)
    titulo.valorBaixado.int64 += baixa.valorPrincipal.int64;
  Fixture fixture(caminho, EMPRESA_TESTE);
  fixture.Titulo(titulo);
  for (const tagREG_BAIXAPS& baixa : baixas)
    fixture.Baixa(titulo, baixa);
}

CY ValorDaCelula(const CelulaRelatorio& celula)
{
  // Starts from zero and copies at most the size of a CY, so a shorter cell fills just the low
  // bytes and an empty one reads as 0. A check for 0 therefore cannot tell an empty cell from a
  // zero amount. A text cell would come out as meaningless digits, so the caller must know that
  // the column holds an amount.
  CY valor{};
  std::memcpy(&valor, celula.bytes.data(), std::min(sizeof valor, celula.bytes.size()));
  return valor;
}

WORD DataDaCelula(const CelulaRelatorio& celula)
{
  // The same bounded copy for a 16-bit cell. Nothing here checks that the cell is a date, which
  // lets the days-late test read its counts with it.
  WORD data = 0;
  std::memcpy(&data, celula.bytes.data(), std::min(sizeof data, celula.bytes.size()));
  return data;
}

// One column of every data line, as texts, dates or amounts.
std::vector<std::string> Textos(const ModeloRelatorio& modelo, WORD campo)
{
  // A line without a cell in this column is skipped, not given an empty entry. The position in the
  // result matches the line number only when no line was skipped; the same holds for Datas and
  // Valores below.
  std::vector<std::string> textos;
  for (std::size_t i = 0; i < modelo.Linhas().size(); ++i)
    if (const std::optional<CelulaRelatorio> celula = modelo.Celula(i, campo))
      textos.push_back(TextoDaCelula(*celula));
  return textos;
}

std::vector<WORD> Datas(const ModeloRelatorio& modelo, WORD campo)
{
  std::vector<WORD> datas;
  for (std::size_t i = 0; i < modelo.Linhas().size(); ++i)
    if (const std::optional<CelulaRelatorio> celula = modelo.Celula(i, campo))
      datas.push_back(DataDaCelula(*celula));
  return datas;
}

std::vector<LONGLONG> Valores(const ModeloRelatorio& modelo, WORD campo)
{
  std::vector<LONGLONG> valores;
  for (std::size_t i = 0; i < modelo.Linhas().size(); ++i)
    if (const std::optional<CelulaRelatorio> celula = modelo.Celula(i, campo))
      valores.push_back(ValorDaCelula(*celula).int64);
  return valores;
}

// The field numbers at the start of each entry are the ones the tests pass to Datas and Valores:
// 108 for the date, 112 for the amount, 128 for the balance.
constexpr char LEIAUTE_DATA_VALOR_SALDO[] = "campo=108|Data|10|C\ncampo=112|Valor|12|D\ncampo=128|Saldo|12|D\n";

// Adds one shared title to what AmbienteBaixas offers: the store path, the layouts, the server
// double and the generated file. The title's settlements are stored in an order that is neither by
// date nor by amount ascending, so a report that merely kept the filing order would fail the date
// checks.
class CRelatorioBaixasTest : public AmbienteBaixas {
 protected:
  // Title 1 of 1,000.00 with three settlements, filed out of date order:
  // 05/06 300.00, 20/05 200.00, 01/06 100.00.
  void TituloComTresBaixas() const
  {
    GravaComBaixas(Caminho(), Titulo(1, 'R', 1000 * REAIS),
                   {NovaBaixa(31, DataCompacta(5, 6, 2026), 300 * REAIS), NovaBaixa(32, DataCompacta(20, 5, 2026), 200 * REAIS),
                    NovaBaixa(33, DataCompacta(1, 6, 2026), 100 * REAIS)});
  }
};

TEST_F(CRelatorioBaixasTest, DuasDeTresBaixasNoPeriodoNaOrdemDasDatasComOSaldoDoTitulo)
{
  LeiauteBaixas("BRE", LEIAUTE_DATA_VALOR_SALDO);
  TituloComTresBaixas();
  PedidoBaixas pedido(1);
  pedido.reg.iDataInicial = DataCompacta(1, 6, 2026);
  pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
  RelatorioBaixas relatorio;
  // ASSERT rather than EXPECT, because the next line dereferences Modelo(), which is null when a
  // run builds nothing.
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  EXPECT_EQ(Datas(modelo, 108), (std::vector<WORD>{DataCompacta(1, 6, 2026), DataCompacta(5, 6, 2026)}));
  EXPECT_EQ(Valores(modelo, 112), (std::vector<LONGLONG>{100 * REAIS, 300 * REAIS}));
  // The settlement before the period is not counted in the balance.
  EXPECT_EQ(Valores(modelo, 128), (std::vector<LONGLONG>{900 * REAIS, 600 * REAIS}));
  EXPECT_TRUE(ExisteRelatorioBaixas());
}

// The settlement dates are tested by the report alone: the titles are
// asked for without dates.
TEST_F(CRelatorioBaixasTest, TipoDeDataDaBaixaPedeOsTitulosSemDatas)
{
  LeiauteBaixas("BRE", LEIAUTE_DATA_VALOR_SALDO);
  TituloComTresBaixas();
  // The recorded arguments show characters as their codes: tipo=82 is 'R' and tipoData=66 is 'B'.
  // Both dates are expected as 0 although the request carries June dates, which proves that the
  // period was held back from the title search.
  const struct {
    BYTE tipoData;
    const char* argumentos;
  } casos[] = {
      {'B', "tipo=82 data1=0 data2=0 quarto=0 pessoa=0 tipoData=66"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipoData);
    // Clears the double before recording starts, so the calls examined below belong to this case.
    m_falhas->Limpa();
    m_falhas->LigaRegistro(true);
    PedidoBaixas pedido(1);
    pedido.reg.cTipoData = caso.tipoData;
    pedido.reg.iDataInicial = DataCompacta(1, 6, 2026);
    pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
    RelatorioBaixas relatorio;
    ASSERT_EQ(relatorio.Executa(pedido), S_OK);
    EXPECT_EQ(Datas(*relatorio.Modelo(), 108), (std::vector<WORD>{DataCompacta(1, 6, 2026), DataCompacta(5, 6, 2026)}));
    // The last matching call wins. If the report never asks for the count, the text stays empty
    // and the comparison fails.
    std::string argumentos;
    for (const ChamadaServidor& chamada : m_falhas->Chamadas())
      if (chamada.servidor == SERVIDOR_RECPAG && chamada.metodo == "BuscaQuantidade")
        argumentos = chamada.argumentos;
    EXPECT_EQ(argumentos, caso.argumentos);
  }
}

// Issue dates bound the titles for the other date kinds: the title issued
// in May is not asked for a June period.
TEST_F(CRelatorioBaixasTest, OutroTipoDeDataLimitaOsTitulosPeloPeriodo)
{
  LeiauteBaixas("BRE", LEIAUTE_DATA_VALOR_SALDO);
  TituloComTresBaixas();
  PedidoBaixas pedido(1);
  // With 'E' the period applies to the issue date. The title was issued on 10/05, so it drops out
  // even though two of its settlements, 01/06 and 05/06, fall inside June.
  pedido.reg.cTipoData = 'E';
  pedido.reg.iDataInicial = DataCompacta(1, 6, 2026);
  pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
  RelatorioBaixas relatorio;
  EXPECT_EQ(relatorio.Executa(pedido), S_SEM_BAIXAS);
  EXPECT_FALSE(ExisteRelatorioBaixas());
}

// Without an end and without the period in the layout, the settlements up
// to today (15/06/2026) count.
TEST_F(CRelatorioBaixasTest, SemDataFinalAteHoje)
{
  LeiauteBaixas("BRE", LEIAUTE_DATA_VALOR_SALDO);
  // One settlement the day before today, one today and one the day after, to show that today
  // itself is included and tomorrow is not.
  GravaComBaixas(Caminho(), Titulo(1, 'R', 1000 * REAIS),
                 {NovaBaixa(31, DataCompacta(14, 6, 2026), 100 * REAIS), NovaBaixa(32, DataCompacta(15, 6, 2026), 100 * REAIS),
                  NovaBaixa(33, DataCompacta(16, 6, 2026), 100 * REAIS)});
  PedidoBaixas pedido(1);
  RelatorioBaixas relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  EXPECT_EQ(Datas(*relatorio.Modelo(), 108), (std::vector<WORD>{DataCompacta(14, 6, 2026), DataCompacta(15, 6, 2026)}));
  // The limit of today is applied without being written to the request, which keeps its 0. With
  // periodo=1 in the layout the missing dates are written there, as the next test shows.
  EXPECT_EQ(relatorio.Pedido().iDataFinal, 0);
}

// A layout that lists the period takes the missing ends from the branch
// server (01/06 to 10/06) into the request the run uses: they bound the
// settlements and head the report.
TEST_F(CRelatorioBaixasTest, PeriodoListadoGravaAsDatasPadraoNoPedido)
{
  LeiauteBaixas("BRE", std::string("periodo=1\n") + LEIAUTE_DATA_VALOR_SALDO);
  TituloComTresBaixas();
  // Each end is filled on its own: a date given in the request is kept and a 0 is replaced. With
  // the start given as 02/06, the end becomes 10/06 and just the settlement of 05/06 remains. With
  // the end given as 03/06, the start becomes 01/06 and just that day's settlement remains. The
  // one of 20/05 lies before all three periods.
  const struct {
    WORD inicial, final;
    WORD esperadaInicial, esperadaFinal;
    std::vector<WORD> datas;
  } casos[] = {
      {0, 0, DataCompacta(1, 6, 2026), DataCompacta(10, 6, 2026), {DataCompacta(1, 6, 2026), DataCompacta(5, 6, 2026)}},
      {DataCompacta(2, 6, 2026), 0, DataCompacta(2, 6, 2026), DataCompacta(10, 6, 2026), {DataCompacta(5, 6, 2026)}},
      {0, DataCompacta(3, 6, 2026), DataCompacta(1, 6, 2026), DataCompacta(3, 6, 2026), {DataCompacta(1, 6, 2026)}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.inicial << "-" << caso.final);
    PedidoBaixas pedido(1);
    pedido.reg.iDataInicial = caso.inicial;
    pedido.reg.iDataFinal = caso.final;
    RelatorioBaixas relatorio;
    ASSERT_EQ(relatorio.Executa(pedido), S_OK);
    EXPECT_EQ(relatorio.Pedido().iDataInicial, caso.esperadaInicial);
    EXPECT_EQ(relatorio.Pedido().iDataFinal, caso.esperadaFinal);
    EXPECT_EQ(Datas(*relatorio.Modelo(), 108), caso.datas);
  }
  // The generated file is read once, after the loop, so it holds the report of the last case. A
  // case added at the end of the table, or a new order, changes the period expected here.
  EXPECT_NE(RelatorioBaixasGerado().find("*T|Período: 01/06/26 a 03/06/26\r\n"), std::string::npos);
}

// Type 1 lists receivables with the BRE layout and type 2 lists payables with BPA, so both layouts
// and one title of each kind are written first. The title code joins the issue month and year to
// the number in six digits: title 1 issued in May 2026 is "0526-000001".
TEST_F(CRelatorioBaixasTest, TipoDeRelatorioEscolheReceberOuPagar)
{
  LeiauteBaixas("BRE", "campo=201|Título|12|E\n");
  LeiauteBaixas("BPA", "campo=201|Título|12|E\n");
  GravaComBaixas(Caminho(), Titulo(1, 'R', 1000 * REAIS), {NovaBaixa(31, DataCompacta(1, 6, 2026), 100 * REAIS)});
  GravaComBaixas(Caminho(), Titulo(2, 'P', 500 * REAIS), {NovaBaixa(32, DataCompacta(2, 6, 2026), 50 * REAIS)});
  const struct {
    BYTE tipoRelatorio;
    HRESULT resultado;
    std::vector<std::string> titulos;
  } casos[] = {
      {1, S_OK, {"0526-000001"}},
      {2, S_OK, {"0526-000002"}},
      // Neither: nothing is built.
      {0, S_OK, {}},
      {3, S_OK, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.tipoRelatorio));
    PedidoBaixas pedido(caso.tipoRelatorio);
    RelatorioBaixas relatorio;
    ASSERT_EQ(relatorio.Executa(pedido), caso.resultado);
    // An empty list in the table stands for no model at all, not for a model without lines.
    // Executa still answers S_OK for such a type, so callers must test the pointer before using
    // it.
    if (caso.titulos.empty())
      EXPECT_EQ(relatorio.Modelo(), nullptr);
    else
      EXPECT_EQ(Textos(*relatorio.Modelo(), 201), caso.titulos);
  }
}

TEST_F(CRelatorioBaixasTest, SemBaixaNoPeriodoNadaAImprimir)
{
  LeiauteBaixas("BRE", LEIAUTE_DATA_VALOR_SALDO);
  // The order of the cases matters. Both run on the same store, and the title written for the
  // second stays there, so the case without titles has to come first.
  const struct {
    const char* nome;
    bool comTitulo;
  } casos[] = {{"sem títulos", false}, {"baixas fora do período", true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    if (caso.comTitulo)
      TituloComTresBaixas();
    PedidoBaixas pedido(1);
    pedido.reg.iDataInicial = DataCompacta(1, 7, 2026);
    pedido.reg.iDataFinal = DataCompacta(31, 7, 2026);
    RelatorioBaixas relatorio;
    EXPECT_EQ(relatorio.Executa(pedido), S_SEM_BAIXAS);
    EXPECT_FALSE(ExisteRelatorioBaixas());
  }
}

TEST_F(CRelatorioBaixasTest, FalhaDeServidorEncerraComElaSemArquivo)
{
  // The layout lists the period and the requests below carry no dates, which makes the run ask the
  // branch server for them. Without the periodo line the BuscaPeriodo case would have no call to
  // fail.
  LeiauteBaixas("BRE", std::string("periodo=1\n") + LEIAUTE_DATA_VALOR_SALDO);
  // A title with settlements is needed for the run to get as far as the later calls, such as
  // BuscaRegistrosBaixa.
  TituloComTresBaixas();
  constexpr HRESULT FALHA = static_cast<HRESULT>(0x80041234);
  const struct {
    std::string_view servidor;
    const char* metodo;
  } casos[] = {
      {SERVIDOR_RECPAG, "BuscaParametros"},  {SERVIDOR_RECPAG, "SetFiltro"},
      {SERVIDOR_RECPAG, "BuscaQuantidade"},  {SERVIDOR_RECPAG, "BuscaPonteiros"},
      {SERVIDOR_RECPAG, "BuscaRegistros"},   {SERVIDOR_RECPAG, "FinalizaBusca"},
      {SERVIDOR_RECPAG, "BuscaRegistrosBaixa"}, {SERVIDOR_FILIAL, "BuscaPeriodo"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.metodo);
    // Removes the failure set for the case before. All cases share one error code, so a leftover
    // failure would satisfy the check below and hide a call whose error is no longer passed on.
    m_falhas->Limpa();
    m_falhas->FalhaNaChamada(caso.servidor, caso.metodo, FALHA);
    PedidoBaixas pedido(1);
    RelatorioBaixas relatorio;
    EXPECT_EQ(relatorio.Executa(pedido), FALHA);
    EXPECT_FALSE(ExisteRelatorioBaixas());
  }
}

TEST_F(CRelatorioBaixasTest, MarcaDaBaixaLidaConformeOProcesso)
{
  LeiauteBaixas("BRE", "campo=111|Marca|4|C\n");
  LeiauteBaixas("BPA", "campo=111|Marca|4|C\n");
  tagREG_BAIXAPS recebida = NovaBaixa(31, DataCompacta(1, 6, 2026), 100 * REAIS);
  tagREG_BAIXAPS paga = NovaBaixa(32, DataCompacta(1, 6, 2026), 100 * REAIS);
  // Both settlements hold the same 'N', yet the receivable must print "Sim" and the payable "Não".
  // The difference comes from the kind of report alone, not from the stored mark.
  recebida.marca291 = 'N';
  paga.marca291 = 'N';
  GravaComBaixas(Caminho(), Titulo(1, 'R', 1000 * REAIS), {recebida});
  GravaComBaixas(Caminho(), Titulo(2, 'P', 1000 * REAIS), {paga});
  const struct {
    BYTE tipoRelatorio;
    const char* esperado;
  } casos[] = {{1, "Sim"}, {2, "Não"}};
  for (const auto& caso : casos) {
    PedidoBaixas pedido(caso.tipoRelatorio);
    RelatorioBaixas relatorio;
    ASSERT_EQ(relatorio.Executa(pedido), S_OK);
    EXPECT_EQ(Textos(*relatorio.Modelo(), 111), std::vector<std::string>{caso.esperado});
  }
}

// Days late of each settlement, by the title's due-date rule: 0 and 1 are
// a plain due date (only rule 1 used to count, so every title of rule 0,
// the common one, showed 0 days); a title due by a rule record is never
// late. A Saturday due date paid on the Monday after is not late either.
TEST_F(CRelatorioBaixasTest, DiasDeAtrasoPelaRegraDeVencimento)
{
  LeiauteBaixas("BRE", "campo=201|Título|12|E\ncampo=129|Atraso|6|D\n");
  // Compact dates count days, so adding 5 to the Tuesday 12/05 gives 17/05. The sums need the cast
  // back to WORD because C++ computes them as int.
  const WORD terca = DataCompacta(12, 5, 2026);
  // The weekend allowance is all or nothing. A title due on Saturday 16/05 and paid on Monday
  // shows 0 days, but paid on Tuesday it shows 3, counted from the Saturday and not from the
  // Monday.
  const WORD sabado = DataCompacta(16, 5, 2026);
  const struct {
    const char* nome;
    BYTE regra;
    WORD vencimento;
    WORD pagamento;
    WORD dias;
  } casos[] = {
      {"regra 0, cinco dias depois", 0, terca, static_cast<WORD>(terca + 5), 5},
      {"regra 1, cinco dias depois", 1, terca, static_cast<WORD>(terca + 5), 5},
      {"regra 2", 2, terca, static_cast<WORD>(terca + 5), 0},
      {"regra 3", 3, terca, static_cast<WORD>(terca + 5), 0},
      {"regra 0, no vencimento", 0, terca, terca, 0},
      {"regra 0, antes do vencimento", 0, terca, static_cast<WORD>(terca - 3), 0},
      {"sabado pago na segunda", 0, sabado, static_cast<WORD>(sabado + 2), 0},
      {"sabado pago na terca", 1, sabado, static_cast<WORD>(sabado + 3), 3},
      {"sem vencimento", 0, 0, terca, 0},
  };
  // Results are matched by title code and not by position, because the report sorts by settlement
  // date: the title paid three days early is listed before those of the first cases.
  std::map<std::string, WORD> esperados;
  LONG numero = 0;
  for (const auto& caso : casos) {
    tagREG_RECPAGPS titulo = Titulo(++numero, 'R', 100 * REAIS);
    // The due-date rule is carried by estadoCalculo. Titulo sets it to 1, so the case must
    // overwrite it.
    titulo.estadoCalculo = caso.regra;
    titulo.vencimento = caso.vencimento;
    GravaComBaixas(Caminho(), titulo, {NovaBaixa(40 + numero, caso.pagamento, 100 * REAIS)});
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "0526-%06d", static_cast<int>(numero));
    esperados[codigo] = caso.dias;
  }
  PedidoBaixas pedido(1);
  RelatorioBaixas relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  const std::vector<std::string> titulos = Textos(*relatorio.Modelo(), 201);
  const std::vector<WORD> dias = Datas(*relatorio.Modelo(), 129);  // 16-bit cells, read as dates are
  // Both lists skip lines without a cell, so equal sizes are required before title and days are
  // paired by index.
  ASSERT_EQ(titulos.size(), dias.size());
  std::map<std::string, WORD> obtidos;
  for (std::size_t i = 0; i < titulos.size(); ++i)
    obtidos[titulos[i]] = dias[i];
  EXPECT_EQ(obtidos, esperados);
}

// A fine kept as 2% or as 20.00 on a title of 1,000.00 shows both ways; on
// a title of no value the rate of an amount is 0, not a division by zero.
TEST_F(CRelatorioBaixasTest, MultaComoValorEComoTaxaSemDivisaoPorZero)
{
  LeiauteBaixas("BRE", "campo=408|Multa|12|D\ncampo=409|Taxa Multa|12|D\n");
  // In the table 'N' marks a rate and 'S' an amount. The rate 20000 is 2.0000 %, which on 1,000.00
  // gives 20.00. The amount 2000 is 20.00, which over 1,000.00 gives back 2 %. The rate cell is
  // scaled like money, so 2 % is expected as 2 * REAIS.
  const struct {
    LONG numero;
    LONGLONG valorTitulo;
    char tipoMulta;
    LONG multa;
    LONGLONG valor, taxa;
  } casos[] = {
      {1, 1000 * REAIS, 'N', 20000, 20 * REAIS, 2 * REAIS},  // 2.0000 % in ten-thousandths
      {2, 1000 * REAIS, 'S', 2000, 20 * REAIS, 2 * REAIS},   // 20.00 in hundredths
      {3, 0, 'S', 2000, 20 * REAIS, 0},
  };
  for (const auto& caso : casos) {
    tagREG_RECPAGPS titulo = Titulo(caso.numero, 'R', caso.valorTitulo);
    titulo.tipoMulta = caso.tipoMulta;
    titulo.percMulta = caso.multa;
    // Settlement dates of 02/06, 03/06 and 04/06 follow the table, so that line i of the report is
    // case i in the checks below.
    GravaComBaixas(Caminho(), titulo,
                   {NovaBaixa(30 + caso.numero, static_cast<WORD>(DataCompacta(1, 6, 2026) + caso.numero), 10 * REAIS)});
  }
  PedidoBaixas pedido(1);
  RelatorioBaixas relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].numero);
    EXPECT_EQ(ValorDaCelula(*relatorio.Modelo()->Celula(i, 408)).int64, casos[i].valor);
    EXPECT_EQ(ValorDaCelula(*relatorio.Modelo()->Celula(i, 409)).int64, casos[i].taxa);
  }
}

TEST_F(CRelatorioBaixasTest, RepresentanteDeixaDeForaTitulosSemComissaoDele)
{
  LeiauteBaixas("BRE", "campo=201|Título|12|E\n");
  constexpr WORD REPRESENTANTE = 77;
  // Only title 1 passes both conditions. Title 2 has a commission for someone else, title 3 is
  // flagged but has no commission record, and title 4 has a record for the right representative
  // but its flag says 'N'.
  const struct {
    LONG numero;
    char temComissoes;
    LONG comissionado;  // 0: no commission record
  } titulos[] = {{1, 'S', REPRESENTANTE}, {2, 'S', 78}, {3, 'S', 0}, {4, 'N', REPRESENTANTE}};
  for (const auto& caso : titulos) {
    tagREG_RECPAGPS titulo = Titulo(caso.numero, 'R', 100 * REAIS);
    titulo.temComissoes = caso.temComissoes;
    GravaComBaixas(Caminho(), titulo, {NovaBaixa(30 + caso.numero, DataCompacta(1, 6, 2026), 10 * REAIS)});
    if (caso.comissionado != 0) {
      // A commission is itself a payable title. Numbers from 101 up keep it apart from the titles
      // under test, and clienteFornecedor tells whose commission it is.
      tagREG_RECPAGPS comissao = NovoTitulo(100 + caso.numero, 'P', titulo.emissao, 1 * REAIS);
      comissao.clienteFornecedor = caso.comissionado;
      Fixture fixture(Caminho(), EMPRESA_TESTE);
      fixture.Comissao(titulo, comissao);
    }
  }
  PedidoBaixas pedido(1);
  pedido.reg.iPonteiroCFRT = REPRESENTANTE;
  RelatorioBaixas relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  EXPECT_EQ(Textos(*relatorio.Modelo(), 201), std::vector<std::string>{"0526-000001"});

  // Payables ignore the representative.
  LeiauteBaixas("BPA", "campo=201|Título|12|E\n");
  // Title 9 has no commission, so it would be left out if the filter applied to payables. The
  // commission titles written above have no settlements and do not show up in the list.
  GravaComBaixas(Caminho(), Titulo(9, 'P', 100 * REAIS), {NovaBaixa(39, DataCompacta(1, 6, 2026), 10 * REAIS)});
  PedidoBaixas pagar(2);
  pagar.reg.iPonteiroCFRT = REPRESENTANTE;
  RelatorioBaixas relatorioPagar;
  ASSERT_EQ(relatorioPagar.Executa(pagar), S_OK);
  EXPECT_EQ(Textos(*relatorioPagar.Modelo(), 201), std::vector<std::string>{"0526-000009"});
}

// An accounting line of 600.00 on account 310 with three management lines
// of 100.00, 200.00 and 300.00, filed as the classification of `baixa`.
void GravaClassificacaoComTresGerenciais(const std::string& caminho, const tagREG_RECPAGPS& titulo,
                                         const tagREG_BAIXAPS& baixa)
{
  REG_ZR_CONTABIL contabil{};
  contabil.cTipo = 5;
  contabil.vValor.int64 = 600 * REAIS;
  contabil.iConta = 310;
  contabil.iQtdeGerencial = 3;
  REG_ZR_GERENCIAL gerenciais[3]{};
  for (WORD i = 0; i < 3; ++i) {
    // Gives 100.00, 200.00 and 300.00 for i of 0, 1 and 2, which add up to the 600.00 of the
    // accounting line. All three repeat its account, 310.
    gerenciais[i].vValor.int64 = (100 + 100 * i) * REAIS;
    gerenciais[i].iContaGerencial = static_cast<WORD>(5 + i);
    gerenciais[i].iConta = 310;
    gerenciais[i].cSequencia = 1;
    gerenciais[i].lLinha = 1;
  }
  CContaFin contas;
  contas.SetContabeis(1, &contabil);
  contas.SetGerenciais(3, gerenciais);
  BSTR texto = nullptr;
  contas.MontaTexto(&texto);
  // Holds the string for the rest of the function, since texto is read again when the
  // classification is stored.
  const BstrPtr dono(texto);
  Fixture fixture(caminho, EMPRESA_TESTE);
  REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
  // The classification is filed under the title's key with the settlement's number in place of the
  // title's. With the title's own number it would not be found for the settlement. The origin used
  // below is the one for receivables, so the helper does not serve payables.
  chave.numero = baixa.numeroBaixa;
  fixture.Contas(ORIGEM_BAIXA_RECEBER, chave, CString(static_cast<const OLECHAR*>(texto)).Texto());
}

// An accounting line with three management lines: the main line and two
// subordinate lines; the settlement's columns only on the main line, the
// accounting amount only on the first of the three.
TEST_F(CRelatorioBaixasTest, ClassificacaoComTresGerenciaisDaDuasSubordinadas)
{
  // The order of the columns matters here: cells of subordinate lines are read by position, so 0
  // is the settlement amount, 1 the accounting amount and 2 the management amount.
  LeiauteBaixas("BRE", "campo=112|Valor|12|D\ncampo=504|Contábil|12|D\ncampo=508|Gerencial|12|D\n");
  const tagREG_RECPAGPS titulo = Titulo(1, 'R', 1000 * REAIS);
  const tagREG_BAIXAPS baixa = NovaBaixa(31, DataCompacta(1, 6, 2026), 600 * REAIS);
  GravaComBaixas(Caminho(), titulo, {baixa});
  GravaClassificacaoComTresGerenciais(Caminho(), titulo, baixa);
  PedidoBaixas pedido(1);
  RelatorioBaixas relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  ASSERT_EQ(modelo.Linhas().size(), 1u);
  EXPECT_EQ(ValorDaCelula(*modelo.Celula(0, 112)).int64, 600 * REAIS);
  EXPECT_EQ(ValorDaCelula(*modelo.Celula(0, 504)).int64, 600 * REAIS);
  EXPECT_EQ(ValorDaCelula(*modelo.Celula(0, 508)).int64, 100 * REAIS);
  const std::vector<LinhaSubordinada>& subordinadas = modelo.Linhas()[0].subordinadas;
  ASSERT_EQ(subordinadas.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(subordinadas[i].celulas.size(), 3u);
    EXPECT_EQ(TextoDaCelula(subordinadas[i].celulas[0]), " ");  // the settlement is on the main line only
    EXPECT_EQ(ValorDaCelula(subordinadas[i].celulas[1]).int64, 0);
    EXPECT_EQ(ValorDaCelula(subordinadas[i].celulas[2]).int64, static_cast<LONGLONG>(200 + 100 * i) * REAIS);
  }
}

// The amounts (in cents) of installments 1 and 2 of ValoresDeDuasParcelas
// under each origin column: 301 and 302 are texts, the others amounts.
struct OrigemEsperada {
  WORD campo;
  LONGLONG parcela1;
  LONGLONG parcela2;
};
// Column 316 is the sum of 308, 309 and 311: 650 + 3000 + 1000 = 4650. A change to one of those
// amounts must be carried over to it.
constexpr OrigemEsperada ORIGEM_ESPERADA[] = {
    {303, 100000, 50000},  // gross
    {304, 90000, 48000},   // net
    {305, 1500, 750},      // IRRF
    {306, 1100, 550},      // INSS
    {307, 500, 0},         // ISS
    {308, 650, 0},         // PIS
    {309, 3000, 0},        // COFINS
    {310, 400, 0},         // IRPJ
    {311, 1000, 0},        // CSLL
    {312, 230, 0},         // FUNRURAL
    {313, 1800, 0},        // ICMS
    {314, 900, 0},         // IPI
    {315, 2000, 400},      // charges: 12.50 + 7.50, then 4.00
    {316, 4650, 0},        // PIS/COFINS/CSLL
    {317, 2500, 200},      // Caução
    {318, 300, 0},         // Outros 1
    {319, 100, 0},         // Outros 2
};
// Turns the cents of the table into CY units: 1500 cents times 100 is 150000 units, or 15.00.
constexpr LONGLONG CENTAVOS = 100;

// The cells of a subordinate line by field: the layout's order.
CelulaRelatorio CelulaSubordinada(const ModeloRelatorio& modelo, std::size_t linha, std::size_t subordinada,
                                         WORD campo, const std::vector<WORD>& ordem)
{
  // A field missing from ordem gives a position equal to its size, and at() then throws when the
  // line has no such cell. The line and subordinate indexes are not checked, so the caller must
  // assert their counts first.
  const auto posicao = static_cast<std::size_t>(std::find(ordem.begin(), ordem.end(), campo) - ordem.begin());
  return modelo.Linhas()[linha].subordinadas[subordinada].celulas.at(posicao);
}

// The layout's order of LEIAUTE_ORIGEM after column 112.
std::vector<WORD> OrdemComOrigem()
{
  std::vector<WORD> ordem{112};
  for (WORD campo = 301; campo <= 319; ++campo)
    ordem.push_back(campo);
  return ordem;
}

// A title with two installments gives its settlement a main line with the
// first and a subordinate line with the second; a title without values
// prints its origin blank and zero on one line.
TEST_F(CRelatorioBaixasTest, OrigemDeDuasParcelasNaLinhaENaSubordinada)
{
  LeiauteBaixas("BRE", std::string("campo=112|Valor|12|D\n") + LEIAUTE_ORIGEM);
  tagREG_RECPAGPS comValores = Titulo(1, 'R', 1500 * REAIS);
  comValores.temValores = 'S';
  GravaComBaixas(Caminho(), comValores, {NovaBaixa(31, DataCompacta(1, 6, 2026), 600 * REAIS)});
  GravaValoresDeDuasParcelas(Caminho(), comValores);
  GravaComBaixas(Caminho(), Titulo(2, 'R', 200 * REAIS), {NovaBaixa(32, DataCompacta(2, 6, 2026), 200 * REAIS)});

  PedidoBaixas pedido(1);
  RelatorioBaixas relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  ASSERT_EQ(modelo.Linhas().size(), 2u);
  const std::vector<WORD> ordem = OrdemComOrigem();

  EXPECT_EQ(TextoDaCelula(*modelo.Celula(0, 301)), "NF-101");
  EXPECT_EQ(TextoDaCelula(*modelo.Celula(0, 302)), "A");
  ASSERT_EQ(modelo.Linhas()[0].subordinadas.size(), 1u);
  EXPECT_EQ(TextoDaCelula(CelulaSubordinada(modelo, 0, 0, 301, ordem)), "NF-102");
  EXPECT_EQ(TextoDaCelula(CelulaSubordinada(modelo, 0, 0, 302, ordem)), "B");
  // A settlement column on a subordinate line holds one space, while the origin text of a title
  // without values, checked further down, is an empty string. The two are not interchangeable in
  // these checks.
  EXPECT_EQ(TextoDaCelula(CelulaSubordinada(modelo, 0, 0, 112, ordem)), " ");
  for (const OrigemEsperada& esperada : ORIGEM_ESPERADA) {
    SCOPED_TRACE(esperada.campo);
    EXPECT_EQ(ValorDaCelula(*modelo.Celula(0, esperada.campo)).int64, esperada.parcela1 * CENTAVOS);
    EXPECT_EQ(ValorDaCelula(CelulaSubordinada(modelo, 0, 0, esperada.campo, ordem)).int64,
              esperada.parcela2 * CENTAVOS);
    EXPECT_EQ(ValorDaCelula(*modelo.Celula(1, esperada.campo)).int64, 0);
  }
  EXPECT_EQ(TextoDaCelula(*modelo.Celula(1, 301)), "");
  EXPECT_TRUE(modelo.Linhas()[1].subordinadas.empty());
}

// Two installments beside three classification lines: three lines, the
// origin of the third zero and blank.
TEST_F(CRelatorioBaixasTest, OrigemEClassificacaoTomamOMaiorNumeroDeLinhas)
{
  LeiauteBaixas("BRE", std::string("campo=112|Valor|12|D\ncampo=508|Gerencial|12|D\n") + LEIAUTE_ORIGEM);
  tagREG_RECPAGPS titulo = Titulo(1, 'R', 1500 * REAIS);
  titulo.temValores = 'S';
  const tagREG_BAIXAPS baixa = NovaBaixa(31, DataCompacta(1, 6, 2026), 600 * REAIS);
  GravaComBaixas(Caminho(), titulo, {baixa});
  GravaValoresDeDuasParcelas(Caminho(), titulo);
  GravaClassificacaoComTresGerenciais(Caminho(), titulo, baixa);

  PedidoBaixas pedido(1);
  RelatorioBaixas relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  const ModeloRelatorio& modelo = *relatorio.Modelo();
  ASSERT_EQ(modelo.Linhas().size(), 1u);
  ASSERT_EQ(modelo.Linhas()[0].subordinadas.size(), 2u);
  // Column 508 stands between 112 and the origin columns in this layout, so OrdemComOrigem would
  // give positions one too low.
  std::vector<WORD> ordem{112, 508};
  for (WORD campo = 301; campo <= 319; ++campo)
    ordem.push_back(campo);
  // The two lists are laid side by side by index: installment 1 on the main line, installment 2
  // beside the 200.00 management line, and nothing beside the 300.00 one. The line count is the
  // larger of 2 and 3, not their sum.
  EXPECT_EQ(ValorDaCelula(*modelo.Celula(0, 303)).int64, 1000 * REAIS);
  EXPECT_EQ(ValorDaCelula(CelulaSubordinada(modelo, 0, 0, 303, ordem)).int64, 500 * REAIS);
  EXPECT_EQ(ValorDaCelula(CelulaSubordinada(modelo, 0, 0, 508, ordem)).int64, 200 * REAIS);
  EXPECT_EQ(ValorDaCelula(CelulaSubordinada(modelo, 0, 1, 508, ordem)).int64, 300 * REAIS);
  EXPECT_EQ(TextoDaCelula(CelulaSubordinada(modelo, 0, 1, 301, ordem)), "");
  for (const OrigemEsperada& esperada : ORIGEM_ESPERADA) {
    SCOPED_TRACE(esperada.campo);
    EXPECT_EQ(ValorDaCelula(CelulaSubordinada(modelo, 0, 1, esperada.campo, ordem)).int64, 0);
  }
}

// Only a layout with origin columns reads the values, and a failed read
// ends the run with it.
TEST_F(CRelatorioBaixasTest, FalhaAoLerOsValoresEncerraComElaSemArquivo)
{
  constexpr HRESULT FALHA = static_cast<HRESULT>(0x80041234);
  tagREG_RECPAGPS titulo = Titulo(1, 'R', 1500 * REAIS);
  titulo.temValores = 'S';
  GravaComBaixas(Caminho(), titulo, {NovaBaixa(31, DataCompacta(1, 6, 2026), 600 * REAIS)});
  GravaValoresDeDuasParcelas(Caminho(), titulo);
  // The failure is set before both runs. The first, with a layout free of origin columns, still
  // ends in S_OK, which proves that it never asks for the values.
  m_falhas->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaValores", FALHA);

  LeiauteBaixas("BRE", LEIAUTE_DATA_VALOR_SALDO);
  PedidoBaixas semOrigem(1);
  RelatorioBaixas relatorioSemOrigem;
  EXPECT_EQ(relatorioSemOrigem.Executa(semOrigem), S_OK);

  LeiauteBaixas("BRE", LEIAUTE_ORIGEM);
  PedidoBaixas pedido(1);
  // The first run has already written the report under its usual name. A separate name lets the
  // check below see whether this failed run left a file.
  pedido.reg.bsArquivo.Guarda(SysAllocString(u"origem.txt"));
  RelatorioBaixas relatorio;
  EXPECT_EQ(relatorio.Executa(pedido), FALHA);
  EXPECT_FALSE(m_pasta.Existe("c/Relatorios/origem.txt"));
}

// Texts of the settlement's and the title's columns for one settlement.
TEST_F(CRelatorioBaixasTest, TextosDaBaixaEDoTituloNosSeusLugares)
{
  tagREG_RECPAGPS titulo = Titulo(7, 'R', 1000 * REAIS);
  titulo.indiceMoeda = 1;
  titulo.estadoAutorizacao = 'P';
  titulo.previsao = 'S';
  tagREG_BAIXAPS baixa = NovaBaixa(51, DataCompacta(3, 6, 2026), 1000 * REAIS);
  std::strcpy(baixa.numero, "CHQ 123");
  GravaComBaixas(Caminho(), titulo, {baixa});
  {
    // The inner block ends this fixture before the report runs.
    FixtureRecPagMestre assinaturas(Caminho(), EMPRESA_TESTE);
    assinaturas.Assinatura(titulo, NovaAssinatura(DataCompacta(1, 6, 2026), DataCompacta(2, 6, 2026)));
    assinaturas.Assinatura(titulo, NovaAssinatura(DataCompacta(1, 6, 2026), DataCompacta(4, 6, 2026)));
  }
  // Both codes take the month from the title's issue, 05/26: 101 adds the settlement's number 51
  // and 201 the title's number 7. The settlement's own month, June, appears in 130.
  const struct {
    WORD campo;
    const char* esperado;
  } casos[] = {
      {101, "0526-000051"}, {104, "Matriz"},        {107, "CHQ 123"},   {130, "06/26"},
      {201, "0526-000007"}, {205, "Alfa Comércio"}, {206, "25/05/26"},  {210, "NF 000001"},
      {214, "Dolar"},       {215, "Sim"},           {219, "05/26"},     {223, "Módulo Financeiro"},
      {228, "Pendente"},    {229, "01/06/26"},      {230, "Diversas"},  {233, "1.1.01"},
  };
  // The layout is built from the same table, so a new case brings its own column with it.
  std::string leiaute;
  for (const auto& caso : casos)
    leiaute += "campo=" + std::to_string(caso.campo) + "|C|10|E\n";
  LeiauteBaixas("BRE", leiaute);
  PedidoBaixas pedido(1);
  RelatorioBaixas relatorio;
  ASSERT_EQ(relatorio.Executa(pedido), S_OK);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.campo);
    EXPECT_EQ(Textos(*relatorio.Modelo(), caso.campo), std::vector<std::string>{caso.esperado});
  }
}

// The generated company: every settlement is listed once, and the
// settlements of each title add up to what the title has settled.
class BaixasDemo : public AmbienteCadastroCFRT {};

TEST_F(BaixasDemo, BaixasDeCadaTituloSomamOValorBaixadoDoTitulo)
{
  const ResumoDemo resumo = GeraDemo(Caminho(), TamanhoDemo::Tiny);
  for (const char* codigo : {"BRE", "BPA"})
    m_pasta.CriaArquivo(std::string("leiautes/") + codigo + ".lay",
                        "titulo=Baixas\ncampo=201|Título|12|E\ncampo=112|Valor|12|D\n");
  // Shared by both reports and keyed by title code. Should a receivable and a payable have the
  // same code, their sums would merge and the comparison with the store would fail.
  std::map<std::string, LONGLONG> somas;
  LONG linhas = 0;
  for (const BYTE tipoRelatorio : {1, 2}) {
    PedidoBaixas pedido(tipoRelatorio);
    // A period from the lowest date above 0 up to the demo's today takes in the whole history, as
    // the line count checked below requires.
    pedido.reg.iDataInicial = 1;
    pedido.reg.iDataFinal = HojeDemo();
    RelatorioBaixas relatorio(std::string(EMPRESA_DEMO).c_str());
    ASSERT_EQ(relatorio.Executa(pedido), S_OK);
    const ModeloRelatorio& modelo = *relatorio.Modelo();
    for (std::size_t i = 0; i < modelo.Linhas().size(); ++i, ++linhas)
      somas[TextoDaCelula(*modelo.Celula(i, 201))] += ValorDaCelula(*modelo.Celula(i, 112)).int64;
  }
  EXPECT_EQ(linhas, resumo.baixas);

  // From here on the expected figures come from the stored titles, without passing through the
  // report.
  Armazem armazem(Caminho(), ModoArmazem::Leitura);
  const ArmazemRecPag recPag(armazem.Db(), std::string(EMPRESA_DEMO));
  LONG baixados = 0;
  for (const REG_PONTEIRO_PS chave : recPag.SelecionaTitulos(CriteriosTitulos{})) {
    const tagREG_RECPAGPS titulo = *recPag.LeTitulo(chave.mesAno, chave.numero);
    // Rebuilds the text that column 201 prints, since that text is the key of the sums. A
    // different format here would make settled titles look missing.
    const std::string codigo =
        FormataCodigoMensal(MontaCodigoMensal(DataParaMesAno(titulo.emissao), static_cast<DWORD>(titulo.numero))).Texto();
    const auto soma = somas.find(codigo);
    SCOPED_TRACE(codigo);
    // A title with nothing settled must be absent from the report, not just add up to zero.
    if (titulo.valorBaixado.int64 == 0) {
      EXPECT_EQ(soma, somas.end());
      continue;
    }
    ++baixados;
    ASSERT_NE(soma, somas.end());
    EXPECT_EQ(soma->second, LONGLONG{titulo.valorBaixado.int64});
  }
  // Each settled title was found among the sums, so equal counts mean that the report shows no
  // title beyond those in the store.
  EXPECT_EQ(baixados, static_cast<LONG>(somas.size()));
  // Keeps the test from passing on a company without settled titles, where the loop would compare
  // no sums.
  EXPECT_GT(baixados, 0);
}

}  // namespace
