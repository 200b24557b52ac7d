#include "servers/recpag/PosicaoFinanceira.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureFeriados.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/recpag/DiasUteis.h"
#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/tests/FiltroFinanceiroTeste.h"

namespace {

constexpr LONGLONG REAL = 10000;  // CY units
constexpr LONGLONG CENTAVO = 100;
constexpr JurosTitulo UM_POR_CENTO_AO_MES{10000, 'M', 'S', false};

using posicoes_teste::D;
using posicoes_teste::Filtro;

// One title partly settled late, one settled in full after the period, one
// open, one issued before the period and overdue; two cheques held and one
// received after the period; an advance partly used (once before the end of
// the period, once after it) and one made after the period.
MovimentoFinanceiro Movimento()
{
  MovimentoFinanceiro movimento;
  movimento.titulos = {
      {D(1, 3), D(31, 3), 1000 * REAL, UM_POR_CENTO_AO_MES, {{D(10, 4), 400 * REAL}}},
      {D(5, 4), D(30, 6), 3000 * REAL, UM_POR_CENTO_AO_MES, {{D(20, 6), 3000 * REAL}}},
      {D(10, 5), D(10, 7), 500 * REAL, {}, {}},
      {D(1, 12, 2025), D(15, 1), 200 * REAL, {}, {}},
  };
  const auto emMaos = [](WORD recebimento, LONGLONG valor) {
    return ChequeFinanceiro{recebimento, valor, SITUACAO_CHEQUE_EM_MAOS, {}};
  };
  movimento.cheques = {emMaos(D(2, 3), 700 * REAL), emMaos(D(31, 5), 300 * REAL), emMaos(D(1, 6), 50 * REAL)};
  movimento.adiantamentos = {{D(1, 2), 900 * REAL, {{D(5, 2), 400 * REAL}, {D(1, 6), 250 * REAL}}},
                             {D(1, 6), 100 * REAL, {}}};
  movimento.limiteCredito = 5000 * REAL;
  return movimento;
}

TEST(PosicaoFinanceira, OpenOverdueIssuedAndSettledOverThePeriod)
{
  const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 1), Movimento());
  EXPECT_EQ(posicao.aVencer.int64, 3500 * REAL);  // the full 3,000 is open on 31/05
  EXPECT_EQ(posicao.vencido.int64, 800 * REAL);   // 600 left of the first and the older 200
  EXPECT_EQ(posicao.juros.int64, 1220 * CENTAVO);  // 600 for 61 days at 1 % a month; the 200 has no rate
  EXPECT_EQ(posicao.titulosVencidos, 2);
  EXPECT_EQ(posicao.titulosAVencer, 2);
  EXPECT_EQ(posicao.vencimentoMaisAntigo, D(15, 1));
  EXPECT_EQ(posicao.emitido.int64, 4500 * REAL);
  EXPECT_EQ(posicao.titulosEmitidos, 3);
  EXPECT_EQ(posicao.maiorTitulo.int64, 3000 * REAL);
  EXPECT_EQ(posicao.dataMaiorTitulo, D(5, 4));
  EXPECT_EQ(posicao.ultimoTitulo.int64, 500 * REAL);
  EXPECT_EQ(posicao.dataUltimoTitulo, D(10, 5));
  EXPECT_EQ(posicao.mediaTitulos.int64, 1500 * REAL);
  EXPECT_EQ(posicao.baixado.int64, 400 * REAL);
  EXPECT_EQ(posicao.baixadoComAtraso.int64, 400 * REAL);
  EXPECT_EQ(posicao.titulosPagosComAtraso, 1);
  EXPECT_EQ(posicao.dataUltimaBaixa, D(10, 4));
  EXPECT_EQ(posicao.chequesEmMaos.int64, 1000 * REAL);
  EXPECT_EQ(posicao.saldoAdiantamentos.int64, 500 * REAL);
  EXPECT_EQ(posicao.limiteCredito.int64, 5000 * REAL);
}

TEST(PosicaoFinanceira, FilterBoundsChangeWhatCounts)
{
  struct Caso {
    const char* nome;
    REG_FILTRO_FINANCEIRO filtro;
    LONGLONG aVencer;
    LONGLONG vencido;
    LONGLONG juros;  // cents
    WORD emitidos;
  };
  const Caso casos[] = {
      {"interest only when asked", Filtro(7, D(1, 3), D(31, 5), 0), 3500, 800, 0, 3},
      {"no end: nothing overdue, every settlement counts", Filtro(7, 0, 0, 1), 1300, 0, 0, 4},
      {"end before the first settlement: one day of 1,000", Filtro(7, 0, D(1, 4), 1), 0, 1200, 33, 2},
  };
  for (const Caso& caso : casos) {
    const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(caso.filtro, Movimento());
    EXPECT_EQ(posicao.aVencer.int64, caso.aVencer * REAL) << caso.nome;
    EXPECT_EQ(posicao.vencido.int64, caso.vencido * REAL) << caso.nome;
    EXPECT_EQ(posicao.juros.int64, caso.juros * CENTAVO) << caso.nome;
    EXPECT_EQ(posicao.titulosEmitidos, caso.emitidos) << caso.nome;
  }
}

TEST(PosicaoFinanceira, InterestOfTheOpenAmountByTheCompanysFormula)
{
  struct Caso {
    const char* nome;
    LONGLONG aberto;
    JurosTitulo juros;
    WORD dias;
    LONGLONG centavos;
  };
  const Caso casos[] = {
      {"simple, 1 % a month for 60 days", 1000 * REAL, {10000, 'M', 'S', false}, 60, 2000},
      {"compound, 1 % a month for 60 days", 1000 * REAL, {10000, 'M', 'C', false}, 60, 2010},
      {"no formula is compound", 1000 * REAL, {10000, 'M', 0, false}, 60, 2010},
      {"period letter in lower case", 1000 * REAL, {10000, 'm', 'S', false}, 60, 2000},
      {"a rate per day", 1000 * REAL, {1000, 'D', 'S', false}, 10, 1000},
      {"a rate per year", 3600 * REAL, {120000, 'A', 'S', false}, 30, 3600},
      {"cut, not rounded, to the cent", 1000 * REAL, {10000, 'M', 'S', false}, 1, 33},
      {"three years at 1 % a month, compound", 44176 * REAL + 1700, {10000, 'M', 0, false}, 1094, 1932389},
      {"no rate", 1000 * REAL, {0, 'M', 'S', false}, 60, 0},
      {"no days", 1000 * REAL, {10000, 'M', 'S', false}, 0, 0},
      {"nothing open", 0, {10000, 'M', 'S', false}, 60, 0},
      {"a due-date condition takes no charges", 1000 * REAL, {10000, 'M', 'S', true}, 60, 0},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(JurosDoAtraso(caso.aberto, caso.juros, caso.dias), caso.centavos * CENTAVO) << caso.nome;
}

// Two titles settled late three times count as two titles paid late (it
// once counted the settlements).
TEST(PosicaoFinanceira, TitlesPaidLateCountTitlesNotSettlements)
{
  MovimentoFinanceiro movimento;
  movimento.titulos = {
      {D(1, 3), D(10, 3), 100 * REAL, {}, {{D(12, 3), 30 * REAL}, {D(20, 3), 20 * REAL}}},
      {D(1, 3), D(16, 3), 200 * REAL, {}, {{D(17, 3), 50 * REAL}, {D(16, 3), 10 * REAL}}},
      {D(1, 3), D(31, 3), 300 * REAL, {}, {{D(30, 3), 40 * REAL}}},
  };
  const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 0), movimento);
  EXPECT_EQ(posicao.titulosPagosComAtraso, 2);
  EXPECT_EQ(posicao.baixadoComAtraso.int64, 100 * REAL);
  EXPECT_EQ(posicao.baixado.int64, 150 * REAL);
}

// A title whose due date falls on a weekend or holiday may be paid on the
// next working day (its `prazo`) without being late or overdue.
TEST(PosicaoFinanceira, DueOnAWeekendOrHolidayMayBePaidOnTheNextWorkingDay)
{
  struct Caso {
    const char* nome;
    WORD prazo;  // 0: the due date itself
    WORD pagamento;
    WORD atrasados;
  };
  // Due Saturday 06/06/2026.
  const Caso casos[] = {
      {"paid on Monday, the next working day", D(8, 6), D(8, 6), 0},
      {"paid on Tuesday", D(8, 6), D(9, 6), 1},
      {"a due date with no later working day given", 0, D(8, 6), 1},
  };
  for (const Caso& caso : casos) {
    MovimentoFinanceiro movimento;
    movimento.titulos = {{D(1, 5), D(6, 6), 100 * REAL, {}, {{caso.pagamento, 40 * REAL}}, caso.prazo}};
    const REG_POSICAO_FINANCEIRA pago = CalculaPosicaoFinanceira(Filtro(7, D(1, 5), D(30, 6), 0), movimento);
    EXPECT_EQ(pago.titulosPagosComAtraso, caso.atrasados) << caso.nome;
    // On the Monday the open rest is not overdue yet when Monday is its last day.
    const REG_POSICAO_FINANCEIRA segunda = CalculaPosicaoFinanceira(Filtro(7, D(1, 5), D(8, 6), 0), movimento);
    EXPECT_EQ(segunda.titulosVencidos, caso.prazo == 0 ? 1 : 0) << caso.nome;
  }
}

TEST(PosicaoFinanceira, WeekendsOfTheCompactCalendar)
{
  const struct {
    WORD data;
    bool fimDeSemana;
  } casos[] = {
      {D(3, 1), true},          {D(4, 1), true},          {D(5, 1), false},         {D(6, 6), true},
      {D(8, 6), false},         {D(31, 12), false},       {D(29, 2, 2000), false},  {D(1, 1, 1927), true},
      {D(5, 6), false},         {D(27, 6), true},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(FimDeSemana(caso.data), caso.fimDeSemana) << caso.data;
}

TEST(PosicaoFinanceira, NothingGivesAZeroPosition)
{
  const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 1), {});
  EXPECT_TRUE(MesmosBytes(posicao, REG_POSICAO_FINANCEIRA{}));
}

class BuscaPosicaoFinanceiraTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    blocosAntes_ = BlocosTarefaVivos();
    bstrsAntes_ = BstrsVivos();
    GravaMovimento();
    GravaCadastro();
  }
  void TearDown() override
  {
    EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
  }

  void GravaMovimento() const
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    tagREG_RECPAGPS titulo = NovoTitulo(1, 'R', D(1, 3), 1000 * REAL);
    titulo.vencimento = D(31, 3);
    titulo.clienteFornecedor = 7;
    fixture.Titulo(titulo);
    tagREG_BAIXAPS baixa{};
    baixa.dataBaixa = D(10, 4);
    baixa.valorPrincipal.int64 = 400 * REAL;
    baixa.texto.Guarda(NovoBstr("parcial"));
    fixture.Baixa(titulo, baixa);
    baixa.texto.Libera();
    tagREG_RECPAGPS outro = NovoTitulo(2, 'R', D(5, 4), 3000 * REAL);
    outro.vencimento = D(30, 6);
    outro.clienteFornecedor = 8;
    fixture.Titulo(outro);

    AcrescentaCheque(fixture, 7, 1, 700 * REAL);
    AcrescentaCheque(fixture, 7, 6, 50 * REAL);  // returned: not held
    AcrescentaCheque(fixture, 8, 1, 300 * REAL);

    tagREG_TESOURARIAPS adiantamento = NovoLancamento(1, D(1, 2), 22, 900 * REAL);
    adiantamento.clienteFornecedor = 7;
    fixture.Lancamento(adiantamento);
    tagREG_ADIANTAMENTO_TESPS linha{};
    linha.valor.int64 = 400 * REAL;
    fixture.BaixaAdiantamento(adiantamento, linha);
  }

  void GravaCadastro() const
  {
    // 7 is an account whose person of the register is 1007; 8 has no
    // account and is a person itself.
    FixtureCadastro cadastro(armazem_.Caminho(), "EMPRESA");
    _RegContaPS conta = NovaConta(7, "1.1.07", "Sete", CONTA_ANALITICA);
    conta.codigoCadastro = 1007;
    cadastro.Conta(PLANO_CONTABIL, conta);
    const auto pessoa = [&](LONG codigo, LONGLONG limite) {
      PessoaCadastro lida;
      DefineLimiteCredito(lida.principal, CyDe(limite));
      cadastro.Pessoa(codigo, lida);
    };
    pessoa(1007, 2500 * REAL);
    pessoa(8, 900 * REAL);
    pessoa(7, 1 * REAL);  // not the person of account 7
  }

  static void AcrescentaCheque(Fixture& fixture, LONG cliente, BYTE situacao, LONGLONG valor)
  {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = valor;
    cheque.situacao = situacao;
    cheque.cliente = cliente;
    cheque.observacoes.Guarda(NovoBstr("obs"));
    fixture.ChequeTerceiro(cheque);
    cheque.observacoes.Libera();
  }

  ArmazemTemporario armazem_;
  LONG blocosAntes_ = 0;
  LONG bstrsAntes_ = 0;
};

TEST_F(BuscaPosicaoFinanceiraTest, ThePositionOfOneEntryFromTheStore)
{
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  REG_POSICAO_FINANCEIRA posicao;
  std::memset(&posicao, 0x5A, sizeof posicao);
  ASSERT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 1), &posicao), S_OK);
  EXPECT_EQ(posicao.vencido.int64, 600 * REAL);
  EXPECT_EQ(posicao.baixadoComAtraso.int64, 400 * REAL);
  EXPECT_EQ(posicao.emitido.int64, 1000 * REAL);
  EXPECT_EQ(posicao.chequesEmMaos.int64, 700 * REAL);
  EXPECT_EQ(posicao.saldoAdiantamentos.int64, 500 * REAL);
  EXPECT_EQ(posicao.limiteCredito.int64, 2500 * REAL);
  ASSERT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(8, D(1, 3), D(31, 5), 1), &posicao), S_OK);
  EXPECT_EQ(posicao.limiteCredito.int64, 900 * REAL);

  // An entry with nothing in the store: zeros, and still a success.
  std::memset(&posicao, 0x5A, sizeof posicao);
  ASSERT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(9, 0, 0, 0), &posicao), S_OK);
  EXPECT_TRUE(MesmosBytes(posicao, REG_POSICAO_FINANCEIRA{}));
  // Code 0 names no entry (and does not select everybody's titles).
  std::memset(&posicao, 0x5A, sizeof posicao);
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(0, 0, 0, 0), &posicao), S_FALSE);
  EXPECT_TRUE(MesmosBytes(posicao, REG_POSICAO_FINANCEIRA{}));
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, 0, 0, 0), nullptr), E_POINTER);
  servidor->Release();
}

TEST_F(BuscaPosicaoFinanceiraTest, FaultsAndCallLog)
{
  EscopoFalhas falhas;
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  falhas->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaPosicaoFinanceira", RPC_E_SERVIDOR_INDISPONIVEL, 1);
  REG_POSICAO_FINANCEIRA posicao{};
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 0), &posicao), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, D(1, 3), D(31, 5), 0), &posicao), S_OK);
  const std::vector<ChamadaServidor> chamadas = falhas->Chamadas();
  const std::string argumentos =
      "codigo=7 dataInicial=" + std::to_string(D(1, 3)) + " dataFinal=" + std::to_string(D(31, 5));
  EXPECT_EQ(std::count(chamadas.begin(), chamadas.end(),
                       ChamadaServidor{"RecPag", "BuscaPosicaoFinanceira", argumentos}),
            2);
  servidor->Release();
}

// A period that ends before it starts is refused, and nothing is given.
TEST_F(BuscaPosicaoFinanceiraTest, AReversedPeriodIsRefused)
{
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  REG_POSICAO_FINANCEIRA posicao{};
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, D(1, 6), D(31, 5), 1), &posicao), E_INVALIDARG);
  EXPECT_TRUE(MesmosBytes(posicao, REG_POSICAO_FINANCEIRA{}));
  EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(7, D(31, 5), D(31, 5), 1), &posicao), S_OK);
  servidor->Release();
}

// The branch's calendar moves a due date on its holiday (04/06/2026) to the
// next working day; a branch without a calendar of its own uses calendar 1,
// which has none; Saturday 06/06 moves to Monday 08/06 everywhere.
TEST(BuscaPosicaoFinanceira, LateOnlyAfterTheNextWorkingDayOfTheBranchCalendar)
{
  ArmazemTemporario armazem;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    fixture.Filial(2, "Filial Santos");
    LONG numero = 0;
    const auto pago = [&](WORD filial, WORD vencimento, WORD pagamento, LONGLONG valor) {
      tagREG_RECPAGPS titulo = NovoTitulo(++numero, 'R', D(1, 5), valor);
      titulo.vencimento = vencimento;
      titulo.filial = filial;
      titulo.clienteFornecedor = 9;
      fixture.Titulo(titulo);
      if (pagamento != 0) {
        tagREG_BAIXAPS baixa{};
        baixa.dataBaixa = pagamento;
        baixa.valorPrincipal.int64 = valor;
        fixture.Baixa(titulo, baixa);
      }
    };
    pago(2, D(6, 6), D(8, 6), 1 * REAL);     // Saturday, paid Monday
    pago(2, D(4, 6), D(5, 6), 2 * REAL);     // holiday, paid Friday
    pago(2, D(5, 6), D(8, 6), 4 * REAL);     // Friday, paid Monday: late
    pago(1, D(4, 6), D(5, 6), 8 * REAL);     // no holiday in calendar 1: late
    pago(1, D(27, 6), 0, 16 * REAL);         // Saturday, open on Monday 29/06
    pago(1, D(26, 6), 0, 32 * REAL);         // Friday, open on Monday 29/06: overdue
  }
  {
    FixtureFeriados feriados(armazem.Caminho(), "EMPRESA");
    feriados.Calendario(1, "Nacional");
    feriados.Calendario(3, "Santos");
    feriados.Feriado(3, D(4, 6), 3, "Corpus Christi");
    feriados.CalendarioDaFilial(2, 3);
  }
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  REG_POSICAO_FINANCEIRA posicao{};
  ASSERT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(9, D(1, 5), D(29, 6), 0), &posicao), S_OK);
  EXPECT_EQ(posicao.titulosPagosComAtraso, 2);
  EXPECT_EQ(posicao.baixadoComAtraso.int64, 12 * REAL);
  EXPECT_EQ(posicao.vencido.int64, 32 * REAL);
  EXPECT_EQ(posicao.aVencer.int64, 16 * REAL);
  servidor->Release();
}

// The last days kept for due dates are those worked out for each: two
// branches of different calendars on the same days, days and branches
// whose places collide, asked in an order that comes back to each.
TEST(PrazosDosVencimentos, AsTheCalendarGivesThem)
{
  ArmazemTemporario armazem;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    fixture.Filial(2, "Filial Santos");
  }
  {
    FixtureFeriados feriados(armazem.Caminho(), "EMPRESA");
    feriados.Calendario(1, "Nacional");
    feriados.Calendario(3, "Santos");
    feriados.Feriado(3, D(4, 6), 3, "Corpus Christi");
    feriados.Feriado(1, D(7, 9), 3, "Independencia");
    feriados.CalendarioDaFilial(2, 3);
  }
  const Armazem lido(armazem.Caminho());
  DiasUteis calendario(lido.Db(), "EMPRESA");
  DiasUteis lembrado(lido.Db(), "EMPRESA");
  PrazosDosVencimentos prazos(lembrado);
  std::vector<std::pair<WORD, WORD>> pedidos;
  for (int volta = 0; volta < 3; ++volta)
    for (WORD dia = D(1, 5); dia <= D(30, 9); dia = static_cast<WORD>(dia + 1 + volta))
      for (const WORD filial : {1, 2, 0})
        pedidos.emplace_back(filial, volta == 2 ? static_cast<WORD>(dia + 8192) : dia);
  pedidos.emplace_back(1, 0);
  // Branch 8194, of calendar 1, takes the place of branch 2's holiday.
  for (const WORD filial : {2, 8194, 2, 8194})
    pedidos.emplace_back(filial, D(4, 6));
  for (const auto& [filial, vencimento] : pedidos)
    ASSERT_EQ(prazos.Prazo(filial, vencimento), calendario.Prazo(filial, vencimento))
        << "filial " << filial << " vencimento " << vencimento;
  EXPECT_EQ(prazos.Prazo(2, D(4, 6)), D(5, 6));
  EXPECT_EQ(prazos.Prazo(1, D(4, 6)), D(4, 6));
}

// The interest column of the register listing was 0,00 on every line: the
// position added the interest recorded on the title (none while it is
// open) instead of the interest of its overdue amount at the day asked.
TEST(BuscaPosicaoFinanceira, InterestOfOverdueTitlesAtTheDayOfThePosition)
{
  ArmazemTemporario armazem;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    const auto titulo = [&](LONG numero, char tipo, LONGLONG valor, LONG pessoa) {
      tagREG_RECPAGPS novo = NovoTitulo(numero, tipo, D(1, 3), valor);
      novo.vencimento = D(31, 3);
      novo.clienteFornecedor = pessoa;
      novo.percJuros = 10000;  // 1 % a month
      novo.periodoJuros = 'M';
      fixture.Titulo(novo);
    };
    titulo(1, 'R', 1000 * REAL, 7);
    titulo(2, 'P', 1000 * REAL, 8);
  }
  {
    FixtureRecPagMestre mestre(armazem.Caminho(), "EMPRESA");
    REG_MESTRE_RECPAGPS registro = MestreComMoeda("Real");
    registro.bytes[MESTRE_JUROS_RECEBER] = 'S';
    registro.bytes[MESTRE_JUROS_PAGAR] = 'C';
    mestre.Mestre(registro);
  }
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  struct Caso {
    const char* nome;
    WORD pessoa;
    WORD juros;
    LONGLONG centavos;
  };
  // 60 days after the due date; the third call and later answer from the
  // pass over the company, which must agree.
  const Caso casos[] = {
      {"receivable, simple", 7, 1, 2000}, {"payable, compound", 8, 1, 2010}, {"not asked", 7, 0, 0},
      {"receivable again", 7, 1, 2000},   {"payable again", 8, 1, 2010},
  };
  for (const Caso& caso : casos) {
    REG_POSICAO_FINANCEIRA posicao{};
    ASSERT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(caso.pessoa, D(1, 1), D(30, 5), caso.juros), &posicao), S_OK);
    EXPECT_EQ(posicao.vencido.int64, 1000 * REAL) << caso.nome;
    EXPECT_EQ(posicao.juros.int64, caso.centavos * CENTAVO) << caso.nome;
  }
  servidor->Release();
}

}  // namespace
