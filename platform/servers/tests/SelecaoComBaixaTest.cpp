// A count whose filter asks for a settlement dated in a span selects, through
// the store's index of settlement dates, the titles and order it selects
// walking every title without that index: settlements inside, outside and
// on the span's edges, titles with none or with one undated, with the span
// alone, open at one end, or with the filter's other conditions; over a
// store of few titles (the index's titles passed over in the walk) and of
// many (the index's titles read by key). The read's test sees only the
// titles the index names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/FiltroTitulos.h"
#include "servers/store/IndiceBaixasPorData.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/tests/ListaNoFiltro.h"
#include "win32/SqliteDb.h"

namespace {

WORD Dia(WORD dia, WORD mes, WORD ano = 2026) { return DataCompacta(dia, mes, ano); }

const WORD INICIO = Dia(10, 4);
const WORD FIM = Dia(20, 5);
// Titles numbered from here on have no settlement.
constexpr LONG PRIMEIRO_SEM_BAIXA = 1000;

// A paid title (the kind, 'P' unless said) settled on each of the dates.
struct TituloComBaixas {
  LONG numero;
  std::vector<WORD> baixas;
  char tipo = 'P';
  WORD emissao = Dia(2, 3);
  bool previsao = false;
  bool parcial = false;
  LONG pessoa = 210;
};

const std::vector<TituloComBaixas> TITULOS = {
    {1, {Dia(9, 4)}},                                   // the day before the span
    {2, {Dia(10, 4)}},                                  // its first day
    {3, {Dia(15, 4)}, 'P', Dia(2, 3), false, false, 220},
    {4, {Dia(20, 5)}},                                  // its last day
    {5, {Dia(21, 5)}},                                  // the day after
    {6, {}},                                            // none
    {7, {Dia(1, 3), Dia(30, 4)}},                       // one outside, one inside
    {8, {Dia(15, 4)}, 'R'},                             // received
    {9, {0}},                                           // one without a date
    {10, {Dia(15, 4)}, 'P', Dia(5, 12, 2025)},          // issued the year before: first in key order
    {11, {Dia(12, 5)}, 'P', Dia(2, 3), true},           // a forecast
    {12, {Dia(15, 4)}, 'P', Dia(2, 3), false, true},    // partly settled
    {13, {Dia(1, 1), Dia(2, 1)}},                       // all before
};

void Grava(const std::string& caminho, LONG semBaixa)
{
  Fixture fixture(caminho, "EMPRESA");
  for (const TituloComBaixas& dados : TITULOS) {
    tagREG_RECPAGPS titulo = NovoTitulo(dados.numero, dados.tipo, dados.emissao, 1000000);
    titulo.clienteFornecedor = dados.pessoa;
    titulo.vencimento = dados.emissao;
    titulo.previsao = dados.previsao ? 'S' : 'N';
    titulo.valorBaixado.int64 = dados.parcial ? 400000 : 1000000;
    fixture.Titulo(titulo);
    LONG numeroBaixa = dados.numero * 10;
    for (const WORD data : dados.baixas) {
      tagREG_BAIXAPS baixa{};
      baixa.numeroBaixa = ++numeroBaixa;
      baixa.dataBaixa = data;
      fixture.Baixa(titulo, baixa);
    }
  }
  // Issued from January to March: none inside the span.
  for (LONG numero = PRIMEIRO_SEM_BAIXA; numero < PRIMEIRO_SEM_BAIXA + semBaixa; ++numero)
    fixture.Titulo(NovoTitulo(numero, 'P', Dia(1 + numero % 28, 1 + numero % 3), 1000000));
  ASSERT_TRUE(fixture.Conclui());
}

// The numbers of the titles the count of that kind (all without) and issue
// dates (0: open) selects, in its order.
std::vector<LONG> Selecionados(const REG_FILTRO_RECPAGPS& filtro, const char16_t* tipo, WORD emissaoInicial,
                               WORD emissaoFinal)
{
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  EXPECT_NE(servidor, nullptr);
  if (servidor == nullptr)
    return {};
  EXPECT_EQ(servidor->SetFiltro(filtro), S_OK);
  const BstrPtr tipoTitulo(tipo == nullptr ? nullptr : SysAllocString(tipo));
  LONG quantidade = 0;
  EXPECT_EQ(servidor->BuscaQuantidade(tipoTitulo.get(), emissaoInicial, emissaoFinal, 0, 0, nullptr, &quantidade),
            S_OK);
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  if (quantidade > 0) {
    EXPECT_EQ(servidor->BuscaPonteiros(quantidade, ponteiros.data()), S_OK);
  }
  servidor->Release();
  std::vector<LONG> numeros;
  for (const REG_PONTEIRO_PS& ponteiro : ponteiros)
    numeros.push_back(static_cast<LONG>(ponteiro.numero));
  return numeros;
}

struct Caso {
  const char* nome;
  const char16_t* tipo;
  std::function<void(REG_FILTRO_RECPAGPS&)> preenche;
  std::vector<LONG> esperados;
  // A count of one month's issue dates reads that month's titles, not the index's.
  WORD emissaoInicial = 0;
  WORD emissaoFinal = 0;
};

void PorDataDeBaixa(REG_FILTRO_RECPAGPS& filtro, WORD inicial, WORD final)
{
  filtro.tipoData = 'B';
  filtro.dataInicial = inicial;
  filtro.dataFinal = final;
}

void ComBaixaEntre(REG_FILTRO_RECPAGPS& filtro, WORD inicial, WORD final)
{
  PoeNoFiltro<char>(filtro, FILTRO_COM_BAIXA, 'B');
  PoeNoFiltro<WORD>(filtro, FILTRO_BAIXA_INICIAL, inicial);
  PoeNoFiltro<WORD>(filtro, FILTRO_BAIXA_FINAL, final);
}

class SelecaoComBaixaTest : public ::testing::TestWithParam<LONG> {
 protected:
  ArmazemTemporario armazem_;
};

TEST_P(SelecaoComBaixaTest, TheIndexSelectsWhatTheWalkOfEveryTitleSelects)
{
  Grava(armazem_.Caminho(), GetParam());
  const ListaNoFiltro pessoas(u"220\n");
  const std::vector<Caso> casos = {
      {"settled inside the span", nullptr, [](auto& f) { PorDataDeBaixa(f, INICIO, FIM); }, {10, 2, 3, 4, 7, 8, 11, 12}},
      {"span open at its start", nullptr, [](auto& f) { PorDataDeBaixa(f, 0, FIM); },
       {10, 1, 2, 3, 4, 7, 8, 11, 12, 13}},
      {"span open at its end", nullptr, [](auto& f) { PorDataDeBaixa(f, INICIO, 0); },
       {10, 2, 3, 4, 5, 7, 8, 11, 12}},
      {"paid, fully settled, no forecasts", u"P",
       [](auto& f) {
         PorDataDeBaixa(f, INICIO, FIM);
         PoeNoFiltro<char>(f, FILTRO_BAIXADOS, 'S');
         PoeNoFiltro<char>(f, FILTRO_SEM_PREVISAO, 'S');
       },
       {10, 2, 3, 4, 7}},
      {"received only", u"R", [](auto& f) { PorDataDeBaixa(f, INICIO, FIM); }, {8}},
      {"one supplier", nullptr,
       [&](auto& f) {
         PorDataDeBaixa(f, INICIO, FIM);
         PoeNoFiltro<BstrSlot>(f, FILTRO_CONTAS, pessoas.slot);
       },
       {3}},
      {"with a settlement in the span (263)", nullptr, [](auto& f) { ComBaixaEntre(f, INICIO, FIM); },
       {10, 2, 3, 4, 7, 8, 11, 12}},
      {"with a dated settlement at all (263, no dates)", nullptr, [](auto& f) { ComBaixaEntre(f, 0, 0); },
       {10, 1, 2, 3, 4, 5, 7, 8, 11, 12, 13}},
      {"263 in April and settled in May", nullptr,
       [](auto& f) {
         PorDataDeBaixa(f, Dia(1, 5), Dia(31, 5));
         ComBaixaEntre(f, Dia(1, 4), Dia(30, 4));
       },
       {}},
      {"263 in the span and settled in April", nullptr,
       [](auto& f) {
         PorDataDeBaixa(f, Dia(1, 4), Dia(30, 4));
         ComBaixaEntre(f, INICIO, FIM);
       },
       {10, 2, 3, 7, 8, 12}},
      {"issued in March, settled inside the span", nullptr, [](auto& f) { PorDataDeBaixa(f, INICIO, FIM); },
       {2, 3, 4, 7, 8, 11, 12}, Dia(1, 3), Dia(31, 3)},
      {"issued in March, 263 in the span and settled in April", nullptr,
       [](auto& f) {
         PorDataDeBaixa(f, Dia(1, 4), Dia(30, 4));
         ComBaixaEntre(f, INICIO, FIM);
       },
       {2, 3, 7, 8, 12}, Dia(1, 3), Dia(31, 3)},
      {"commissions by settlement date are no such filter", nullptr,
       [](auto& f) {
         PorDataDeBaixa(f, INICIO, FIM);
         PoeNoFiltro<char>(f, FILTRO_COMISSOES, 'S');
       },
       {10, 2, 3, 4, 7, 8, 11, 12}},
  };
  std::vector<std::vector<LONG>> peloIndice;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    REG_FILTRO_RECPAGPS filtro{};
    caso.preenche(filtro);
    peloIndice.push_back(Selecionados(filtro, caso.tipo, caso.emissaoInicial, caso.emissaoFinal));
    EXPECT_EQ(peloIndice.back(), caso.esperados);
  }
  {
    const SqliteDb escrita(armazem_.Caminho(), SqliteDb::Abertura::Grava);
    ASSERT_EQ(escrita.Execute("DROP INDEX " INDICE_BAIXAS_POR_DATA), SQLITE_OK);
  }
  for (std::size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(casos[i].nome);
    REG_FILTRO_RECPAGPS filtro{};
    casos[i].preenche(filtro);
    EXPECT_EQ(Selecionados(filtro, casos[i].tipo, casos[i].emissaoInicial, casos[i].emissaoFinal), peloIndice[i]);
  }
}

TEST_P(SelecaoComBaixaTest, TheReadsTestSeesOnlyTheTitlesTheIndexNames)
{
  Grava(armazem_.Caminho(), GetParam());
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  const ArmazemRecPag dados(db, "EMPRESA");
  const std::optional<std::vector<ChaveMesAno>> comBaixa = dados.TitulosComBaixaEntre(DatasDeBaixa{INICIO, FIM});
  ASSERT_TRUE(comBaixa);
  CriteriosTitulos criterios;
  criterios.comBaixa = *comBaixa;
  std::vector<LONG> vistos;
  const std::vector<REG_PONTEIRO_PS> chaves =
      dados.SelecionaTitulosComChave(criterios, [&](REG_PONTEIRO_PS, const tagREG_RECPAGPS& titulo) {
        vistos.push_back(titulo.numero);
        return titulo.numero != 3;
      });
  std::sort(vistos.begin(), vistos.end());
  EXPECT_EQ(vistos, (std::vector<LONG>{2, 3, 4, 7, 8, 10, 11, 12}));
  std::vector<LONG> numeros;
  for (const REG_PONTEIRO_PS& chave : chaves)
    numeros.push_back(static_cast<LONG>(chave.numero));
  EXPECT_EQ(numeros, (std::vector<LONG>{10, 2, 4, 7, 8, 11, 12}));
}

// Without titles to test nothing is left out.
TEST_P(SelecaoComBaixaTest, WithoutATestTheSpanSelectsNothingLess)
{
  Grava(armazem_.Caminho(), GetParam());
  const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
  const ArmazemRecPag dados(db, "EMPRESA");
  CriteriosTitulos criterios;
  criterios.tipo = 'P';
  const std::size_t todos = dados.SelecionaTitulos(criterios).size();
  const std::optional<std::vector<ChaveMesAno>> comBaixa = dados.TitulosComBaixaEntre(DatasDeBaixa{INICIO, FIM});
  ASSERT_TRUE(comBaixa);
  criterios.comBaixa = *comBaixa;
  EXPECT_EQ(dados.SelecionaTitulos(criterios).size(), todos);
}

// Few titles besides: the index's are passed over in the walk; many: read by key.
INSTANTIATE_TEST_SUITE_P(PoucosEMuitos, SelecaoComBaixaTest, ::testing::Values(0, 400));

}  // namespace
