#include "servers/recpag/PosicoesFinanceirasEmParalelo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "servers/demo/GeradorDemo.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/PosicoesFinanceiras.h"
#include "servers/store/Consulta.h"
#include "servers/store/FalhaArmazem.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/tests/FiltroFinanceiroTeste.h"
#include "win32/LeituraDoPedido.h"

namespace {

constexpr LONGLONG REAL = 10000;  // CY units

using posicoes_teste::D;
using posicoes_teste::Filtro;

// The ranges cover the table's rowids from the first to the last, one
// after another, as many as asked (fewer when there are fewer rowids),
// their sizes at most one apart; an empty table has none.
TEST(DivideTabela, CoversTheRowidsInRangesOfAboutOneSize)
{
  struct Caso {
    const char* nome;
    std::vector<int> rowids;
    std::size_t partes;
  };
  const Caso casos[] = {
      {"empty", {}, 4},
      {"one row", {7}, 4},
      {"one part", {1, 2, 3, 9}, 1},
      {"even", {1, 2, 3, 4, 5, 6, 7, 8}, 4},
      {"uneven", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3},
      {"more parts than rowids", {3, 4, 5}, 8},
      {"gaps", {5, 6, 40, 41, 100}, 2},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const SqliteDb db(":memory:", SqliteDb::Abertura::Cria);
    ASSERT_EQ(db.Execute("CREATE TABLE t (x)"), SQLITE_OK);
    for (const int rowid : caso.rowids)
      ASSERT_TRUE(Consulta(db, "INSERT INTO t (rowid, x) VALUES (?, 0)", rowid).Executa());
    const std::vector<FaixaDeLinhas> faixas = DivideTabela(db, "t", caso.partes);
    if (caso.rowids.empty()) {
      EXPECT_TRUE(faixas.empty());
      continue;
    }
    const std::size_t rowids = static_cast<std::size_t>(caso.rowids.back() - caso.rowids.front() + 1);
    ASSERT_EQ(faixas.size(), std::min(caso.partes, rowids));
    EXPECT_EQ(faixas.front().primeira, caso.rowids.front());
    EXPECT_EQ(faixas.back().ultima, caso.rowids.back());
    std::size_t menor = rowids;
    std::size_t maior = 0;
    for (std::size_t i = 0; i < faixas.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(faixas[i].primeira, faixas[i - 1].ultima + 1);
      }
      menor = std::min(menor, faixas[i].Tamanho());
      maior = std::max(maior, faixas[i].Tamanho());
    }
    EXPECT_GE(menor, 1u);
    EXPECT_LE(maior - menor, 1u);
  }
}

// The rows of ranges that hold rowids of no row read come out one after
// another, in the file's order, whole: those moved over the gaps and those
// of the last page kept once the memory past them goes back; as many as
// counted before they were joined.
TEST(LidosEmFaixas, JoinsTheRowsOfEveryRangeWhole)
{
  const SqliteDb db(":memory:", SqliteDb::Abertura::Cria);
  constexpr int ROWIDS = 30001;
  ASSERT_EQ(db.Execute("CREATE TABLE t (lida)"), SQLITE_OK);
  ASSERT_TRUE(Consulta(db,
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                       " INSERT INTO t (rowid, lida) SELECT i, i % 3 != 0 FROM n",
                       ROWIDS)
                  .Executa());
  struct Lido {
    std::int64_t rowid;
    std::int64_t dobro;
  };
  LeitoresEmParalelo leitores(1);
  LidosEmFaixas<Lido> lidos(DivideTabela(db, "t", 7));
  lidos.Agenda(leitores, [](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
    Consulta linhas(db, "SELECT rowid FROM t WHERE rowid BETWEEN ? AND ? AND lida", faixa.primeira, faixa.ultima);
    while (linhas.Proxima())
      guarda(Lido{linhas.Inteiro(0), 2 * linhas.Inteiro(0)});
  });
  leitores.Executa(db);
  const std::size_t antesDeJuntar = lidos.Quantos();
  const std::span<const Lido> juntos = lidos.Junta();
  std::vector<std::int64_t> esperados;
  for (std::int64_t rowid = 1; rowid <= ROWIDS; ++rowid)
    if (rowid % 3 != 0)
      esperados.push_back(rowid);
  EXPECT_EQ(antesDeJuntar, esperados.size());
  ASSERT_EQ(juntos.size(), esperados.size());
  for (std::size_t i = 0; i < esperados.size(); ++i) {
    ASSERT_EQ(juntos[i].rowid, esperados[i]) << i;
    ASSERT_EQ(juntos[i].dobro, 2 * esperados[i]) << i;
  }
}

// Every task runs once, each on a connection of the caller's store; the
// caller's thread reads on the caller's connection.
TEST(LeitoresEmParalelo, EachTaskOnceOnAConnectionOfTheSameStore)
{
  ArmazemTemporario armazem;
  const Armazem lido(armazem.Caminho());
  std::mutex mutex;
  std::multiset<int> feitas;
  std::set<std::string> arquivos;
  bool chamadorNaSuaConexao = true;
  const std::thread::id chamador = std::this_thread::get_id();
  LeitoresEmParalelo leitores(4);
  constexpr int TAREFAS = 64;
  for (int i = 0; i < TAREFAS; ++i)
    leitores.Agenda([&, i](const SqliteDb& db) {
      Consulta(db, "SELECT count(*) FROM titulo").Proxima();
      const std::lock_guard trava(mutex);
      feitas.insert(i);
      arquivos.insert(sqlite3_db_filename(db.Handle(), "main"));
      if (std::this_thread::get_id() == chamador && &db != &lido.Db())
        chamadorNaSuaConexao = false;
    });
  leitores.Executa(lido.Db());
  ASSERT_EQ(feitas.size(), static_cast<std::size_t>(TAREFAS));
  for (int i = 0; i < TAREFAS; ++i)
    EXPECT_EQ(feitas.count(i), 1u) << i;
  EXPECT_EQ(arquivos, std::set<std::string>{sqlite3_db_filename(lido.Db().Handle(), "main")});
  EXPECT_TRUE(chamadorNaSuaConexao);
}

// The work given to run first runs once on the calling thread, before it
// takes any task, while the others read; its failure is the caller's, and
// no task is begun after it.
TEST(LeitoresEmParalelo, TheWorkBeforeTheTasksOnTheCallingThread)
{
  ArmazemTemporario armazem;
  const Armazem lido(armazem.Caminho());
  const std::thread::id chamador = std::this_thread::get_id();
  std::mutex mutex;
  int antes = 0;
  bool antesNoChamador = false;
  bool chamadorLeuAntes = false;
  int feitas = 0;
  LeitoresEmParalelo leitores(4);
  constexpr int TAREFAS = 32;
  for (int i = 0; i < TAREFAS; ++i)
    leitores.Agenda([&](const SqliteDb&) {
      const std::lock_guard trava(mutex);
      ++feitas;
      chamadorLeuAntes = chamadorLeuAntes || (std::this_thread::get_id() == chamador && antes == 0);
    });
  leitores.Executa(lido.Db(), [&] {
    const std::lock_guard trava(mutex);
    ++antes;
    antesNoChamador = std::this_thread::get_id() == chamador;
  });
  EXPECT_EQ(antes, 1);
  EXPECT_TRUE(antesNoChamador);
  EXPECT_FALSE(chamadorLeuAntes);
  EXPECT_EQ(feitas, TAREFAS);

  LeitoresEmParalelo umaLinha(1);
  bool lida = false;
  umaLinha.Agenda([&lida](const SqliteDb&) { lida = true; });
  try {
    umaLinha.Executa(lido.Db(), [] { throw FalhaArmazem(SQLITE_NOMEM); });
    ADD_FAILURE() << "no failure";
  } catch (const FalhaArmazem& falha) {
    EXPECT_EQ(falha.Resultado(), FalhaArmazem(SQLITE_NOMEM).Resultado());
  }
  EXPECT_FALSE(lida);
}

// A failed read of a task is the caller's failure, once all have ended;
// without a configured store the caller reads every task alone.
TEST(LeitoresEmParalelo, AFailureReachesTheCallerAndNoStoreLeavesItAlone)
{
  ArmazemTemporario armazem;
  const Armazem lido(armazem.Caminho());
  {
    LeitoresEmParalelo leitores(4);
    for (int i = 0; i < 16; ++i)
      leitores.Agenda([i](const SqliteDb&) {
        if (i == 5)
          throw FalhaArmazem(SQLITE_CORRUPT);
      });
    try {
      leitores.Executa(lido.Db());
      ADD_FAILURE() << "no failure";
    } catch (const FalhaArmazem& falha) {
      EXPECT_EQ(falha.Resultado(), FalhaArmazem(SQLITE_CORRUPT).Resultado());
    }
  }
  ::unsetenv("TRAVESSOL_DADOS");
  std::set<std::thread::id> linhas;
  LeitoresEmParalelo leitores(4);
  for (int i = 0; i < 16; ++i)
    leitores.Agenda([&linhas](const SqliteDb&) { linhas.insert(std::this_thread::get_id()); });
  leitores.Executa(lido.Db());
  EXPECT_EQ(linhas, std::set<std::thread::id>{std::this_thread::get_id()});
}

// The demo company's positions read on several threads, in ranges of a
// few rows or of many, are those read on one: same entries, same bytes.
TEST(PosicoesDaEmpresa, ReadOnSeveralThreadsAsOnOne)
{
  ArmazemTemporario armazem;
  GeraDemo(armazem.Caminho(), TamanhoDemo::Demo);
  const Armazem lido(armazem.Caminho());
  const std::string empresa(EMPRESA_DEMO);
  const REG_FILTRO_FINANCEIRO filtros[] = {Filtro(0, 0, 0, 0), Filtro(0, D(1, 1, 2025), D(30, 11), 1)};
  for (const REG_FILTRO_FINANCEIRO& filtro : filtros) {
    const PosicoesDaEmpresa umaLinha = CalculaPosicoesDaEmpresa(lido.Db(), empresa, filtro, 1);
    ASSERT_GT(umaLinha.posicoes.size(), 50u);
    for (const std::size_t leitores : {2, 6, 300}) {
      SCOPED_TRACE("leitores " + std::to_string(leitores) + " dataFinal " + std::to_string(filtro.dataFinal));
      const PosicoesDaEmpresa emParalelo = CalculaPosicoesDaEmpresa(lido.Db(), empresa, filtro, leitores);
      ASSERT_EQ(emParalelo.posicoes.size(), umaLinha.posicoes.size());
      for (const auto& [codigo, acumulador] : umaLinha.posicoes) {
        ASSERT_NE(emParalelo.posicoes.Busca(codigo), nullptr) << "codigo " << codigo;
        REG_FILTRO_FINANCEIRO daEntrada = filtro;
        daEntrada.codigo = codigo;
        EXPECT_TRUE(MesmosBytes(emParalelo.Posicao(daEntrada), umaLinha.Posicao(daEntrada))) << "codigo " << codigo;
      }
    }
  }
}

// One entry's movement read with its cheques on several threads is the one
// read on one: the same cheques in the same order, the same position.
TEST(PosicoesDaEmpresa, OneEntryReadOnSeveralThreadsAsOnOne)
{
  ArmazemTemporario armazem;
  GeraDemo(armazem.Caminho(), TamanhoDemo::Tiny);
  const Armazem lido(armazem.Caminho());
  const std::string empresa(EMPRESA_DEMO);
  std::set<LONG> clientes;
  Consulta cheques(lido.Db(), "SELECT imagem FROM cheque_terceiro WHERE empresa = ?", empresa);
  while (cheques.Proxima())
    clientes.insert(RegistroSemTextos<tagREG_CHEQUE_3PS>(cheques.Vista(0)).cliente);
  ASSERT_GT(clientes.size(), 3u);
  clientes.insert(9999);  // nothing of its own
  const REG_FILTRO_FINANCEIRO filtro = Filtro(0, 0, D(30, 6), 0);
  for (const LONG cliente : clientes) {
    const MovimentoFinanceiro umaLinha = LeMovimentoFinanceiro(lido.Db(), empresa, cliente, 1);
    for (const std::size_t leitores : {3, 300}) {
      SCOPED_TRACE("cliente " + std::to_string(cliente) + " leitores " + std::to_string(leitores));
      const MovimentoFinanceiro emParalelo = LeMovimentoFinanceiro(lido.Db(), empresa, cliente, leitores);
      ASSERT_EQ(emParalelo.cheques.size(), umaLinha.cheques.size());
      for (std::size_t i = 0; i < umaLinha.cheques.size(); ++i) {
        EXPECT_EQ(emParalelo.cheques[i].valor, umaLinha.cheques[i].valor) << i;
        EXPECT_EQ(emParalelo.cheques[i].historico.size(), umaLinha.cheques[i].historico.size()) << i;
      }
      EXPECT_TRUE(MesmosBytes(CalculaPosicaoFinanceira(filtro, emParalelo), CalculaPosicaoFinanceira(filtro, umaLinha)));
    }
  }
}

// Within a request, a commit made after the request's read began (titles
// deleted, then a new one) is not in the answers: the pass over the
// company, read on several threads, gives the request's state, as its first
// answer did; the next request sees the commit.
TEST(PosicoesFinanceiras, ACommitDuringARequestIsNotInItsAnswers)
{
  ArmazemTemporario armazem;
  constexpr int TITULOS = 40;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    for (int numero = 1; numero <= TITULOS; ++numero) {
      tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', D(1, 3), 100 * REAL);
      titulo.vencimento = D(1, 4);
      titulo.clienteFornecedor = numero % 2 == 0 ? 8 : 7;
      fixture.Titulo(titulo);
    }
    ASSERT_TRUE(fixture.Conclui());
  }
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  ASSERT_NE(servidor, nullptr);
  const auto emitido = [servidor](WORD codigo) {
    REG_POSICAO_FINANCEIRA posicao{};
    EXPECT_EQ(servidor->BuscaPosicaoFinanceira(Filtro(codigo, D(1, 1), D(30, 11), 0), &posicao), S_OK);
    return posicao.emitido.int64;
  };
  {
    const LeituraDoPedido pedido;
    EXPECT_EQ(emitido(7), TITULOS / 2 * 100 * REAL);
    std::thread([&armazem] {  // another program's: a write on the request's thread ends its read
      const SqliteDb outro(armazem.Caminho(), SqliteDb::Abertura::Grava);
      ASSERT_EQ(outro.Execute("DELETE FROM titulo WHERE pessoa = 8"), SQLITE_OK);
      Fixture fixture(armazem.Caminho(), "EMPRESA");
      tagREG_RECPAGPS novo = NovoTitulo(TITULOS + 1, 'R', D(1, 3), 5 * REAL);
      novo.clienteFornecedor = 7;
      fixture.Titulo(novo);
      ASSERT_TRUE(fixture.Conclui());
    }).join();
    EXPECT_EQ(emitido(8), TITULOS / 2 * 100 * REAL);
    EXPECT_EQ(emitido(7), TITULOS / 2 * 100 * REAL);
  }
  EXPECT_EQ(emitido(8), 0);
  EXPECT_EQ(emitido(7), (TITULOS / 2 * 100 + 5) * REAL);
  servidor->Release();
}

}  // namespace
