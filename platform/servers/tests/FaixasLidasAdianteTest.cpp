/*
 * Checks reading a table ahead in rowid ranges on several threads, and the title selection that
 * can run on several readers, against what a single connection gives. DivideTabela cuts a table
 * into ranges. LidosAdiante has them read through the function the test supplies, which passes
 * each row to its guarda callback, and Percorre hands those rows to the caller. The reading
 * function may run on other threads while the caller's callback runs, so whatever both touch is
 * kept under a mutex. The last tests go through the receivables store and server, where order,
 * keys and counts must not depend on how many readers worked.
 */
#include "servers/recpag/FaixasLidasAdiante.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/FiltroTitulos.h"
#include "servers/store/Consulta.h"
#include "servers/store/FalhaArmazem.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/LeituraDoPedido.h"

namespace {

struct Linha {
  std::int64_t rowid;
  std::int64_t valor;
};

// A store whose table `t` holds rows 1..LINHAS with valor = 3 * rowid.
class ComTabela : public ::testing::Test {
 protected:
  // Large enough for many ranges; the failure test also splits the table at its half, row 1000.
  static constexpr std::int64_t LINHAS = 2000;

  // The table has to exist and be committed before a test opens its Armazem and divides it.
  void SetUp() override
  {
    const SqliteDb escrita(armazem_.Caminho(), SqliteDb::Abertura::Grava);
    ASSERT_EQ(escrita.Execute("CREATE TABLE t (valor INTEGER)"), SQLITE_OK);
    // One transaction around the 2000 inserts; without it each insert would commit on its own.
    ASSERT_EQ(escrita.Execute("BEGIN"), SQLITE_OK);
    for (std::int64_t rowid = 1; rowid <= LINHAS; ++rowid)
      ASSERT_TRUE(Consulta(escrita, "INSERT INTO t (rowid, valor) VALUES (?, ?)", rowid, 3 * rowid).Executa());
    ASSERT_EQ(escrita.Execute("COMMIT"), SQLITE_OK);
  }

  // Reads one range on the connection given and passes each row to guarda. BETWEEN includes both
  // ends, so a row comes once only if neighbouring ranges share no rowid.
  static void Le(const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda)
  {
    for (Consulta linha(db, "SELECT rowid, valor FROM t WHERE rowid BETWEEN ? AND ?", faixa.primeira, faixa.ultima);
         linha.Proxima();)
      guarda(Linha{linha.Inteiro(0), linha.Inteiro(1)});
  }

  ArmazemTemporario armazem_;
};

// Every row once, in the file's order, whatever the number of threads;
// never a range read further ahead of the one the caller is at than the
// window allows.
TEST_F(ComTabela, EveryRowOnceInTheFilesOrderWithinTheWindow)
{
  const Armazem lido(armazem_.Caminho());
  // The count includes the caller: 1 means no extra thread, 9 at most eight.
  for (const std::size_t leitores : {1u, 2u, 4u, 9u}) {
    SCOPED_TRACE("leitores " + std::to_string(leitores));
    const std::vector<FaixaDeLinhas> faixas = DivideTabela(lido.Db(), "t", 40);
    // Index of the range a rowid falls in: the first whose last row is not before it, which relies
    // on the ranges being in ascending order. With ranges ending at 50 and 100, rowid 51 gives 1.
    const auto indice = [&faixas](std::int64_t rowid) {
      return static_cast<std::size_t>(
          std::find_if(faixas.begin(), faixas.end(), [rowid](FaixaDeLinhas f) { return rowid <= f.ultima; }) -
          faixas.begin());
    };
    // Guards naVez, maisAdiante and linhas, which the reading function uses on its own threads
    // while the caller's callback moves naVez on.
    std::mutex mutex;
    std::size_t naVez = 0;  // the range of the caller's last row
    std::size_t maisAdiante = 0;
    std::set<std::thread::id> linhas;
    std::vector<std::int64_t> vistas;
    {
      LidosAdiante<Linha> lidos(lido.Db(), faixas, leitores,
                                [&](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
                                  {
                                    const std::lock_guard trava(mutex);
                                    // Both operands are unsigned, so a range begun behind the
                                    // caller's position would wrap to a huge distance and fail the
                                    // limit below as well.
                                    maisAdiante = std::max(maisAdiante, indice(faixa.primeira) - naVez);
                                    linhas.insert(std::this_thread::get_id());
                                  }
                                  Le(db, faixa, guarda);
                                });
      lidos.Percorre([&](const Linha& linha) {
        {
          const std::lock_guard trava(mutex);
          // Moves only when a row is delivered, so a range may be read while naVez still names the
          // one before it; that counts as a distance of 1.
          naVez = indice(linha.rowid);
        }
        EXPECT_EQ(linha.valor, 3 * linha.rowid);
        // Needs no lock, since only this callback adds to it and it is compared after Percorre has
        // returned.
        vistas.push_back(linha.rowid);
      });
    }
    std::vector<std::int64_t> esperadas;
    for (std::int64_t rowid = 1; rowid <= LINHAS; ++rowid)
      esperadas.push_back(rowid);
    EXPECT_EQ(vistas, esperadas);
    // The window is two ranges per reader: with 4 readers no range may start more than 8 past the
    // caller's.
    EXPECT_LE(maisAdiante, 2 * leitores);
    // With threads, they read it all: the caller reads only what no thread
    // is left to read.
    if (leitores > 1) {
      EXPECT_EQ(linhas.count(std::this_thread::get_id()), 0u);
      EXPECT_LE(linhas.size(), leitores - 1);
    } else {
      EXPECT_EQ(linhas, std::set<std::thread::id>{std::this_thread::get_id()});
    }
  }
}

// A failed read reaches the caller; a caller that stops early leaves no
// thread behind; without a configured store the caller reads every range.
TEST_F(ComTabela, AFailureReachesTheCallerAndNoStoreLeavesItAlone)
{
  const Armazem lido(armazem_.Caminho());
  const std::vector<FaixaDeLinhas> faixas = DivideTabela(lido.Db(), "t", 30);
  {
    // Ranges that start after row 1000 fail, on whichever thread reads them, while the earlier
    // ones are still good and may be waiting for the caller.
    LidosAdiante<Linha> lidos(lido.Db(), faixas, 4, [](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
      if (faixa.primeira > LINHAS / 2)
        throw FalhaArmazem(SQLITE_CORRUPT);
      Le(db, faixa, guarda);
    });
    std::size_t vistas = 0;
    try {
      lidos.Percorre([&vistas](const Linha&) { ++vistas; });
      ADD_FAILURE() << "no failure";
    } catch (const FalhaArmazem& falha) {
      // Compared with a failure built from the same SQLite code, so the test does not depend on
      // the value that code is turned into.
      EXPECT_EQ(falha.Resultado(), FalhaArmazem(SQLITE_CORRUPT).Resultado());
    }
    const auto falha = std::find_if(faixas.begin(), faixas.end(), [](FaixaDeLinhas f) { return f.primeira > LINHAS / 2; });
    // Rows count from 1, so a failed range that starts at row p has p - 1 rows before it. If p
    // were 1001, the caller could have seen at most 1000.
    EXPECT_LT(vistas, static_cast<std::size_t>(falha->primeira));  // none of the failed range's rows or later
  }
  {
    LidosAdiante<Linha> lidos(lido.Db(), faixas, 4, [](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
      Le(db, faixa, guarda);
    });
    // The exception comes from the caller's own callback at row 100, with most ranges still to be
    // delivered; it must leave Percorre unchanged, and lidos is then destroyed with its work
    // unfinished.
    EXPECT_THROW(lidos.Percorre([](const Linha& linha) {
      if (linha.rowid == 100)
        throw std::runtime_error("parou");
    }),
                 std::runtime_error);
  }
  ::unsetenv("TRAVESSOL_DADOS");
  // Filled without a lock, because with the variable unset all the reads are expected on this
  // thread; the comparison below checks that. The connection opened earlier goes on serving them.
  std::set<std::thread::id> linhas;
  std::size_t vistas = 0;
  LidosAdiante<Linha> lidos(lido.Db(), faixas, 4, [&linhas](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
    linhas.insert(std::this_thread::get_id());
    Le(db, faixa, guarda);
  });
  lidos.Percorre([&vistas](const Linha&) { ++vistas; });
  EXPECT_EQ(linhas, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(vistas, static_cast<std::size_t>(LINHAS));
}

// The demo company's titles walked with their test on several connections:
// the test sees the same titles in the same order and takes the same keys,
// also when only the titles with a settlement in some dates may pass.
TEST(SelecionaTitulosEmParalelo, TheSameTitlesAsOnOneConnection)
{
  ArmazemTemporario armazem;
  GeraDemo(armazem.Caminho(), TamanhoDemo::Demo);
  const Armazem lido(armazem.Caminho());
  const ArmazemRecPag dados(lido.Db(), std::string(EMPRESA_DEMO));
  // The keys of the titles settled in the first half of 2026, which the "settled" case uses as its
  // only candidates.
  const std::optional<std::vector<ChaveMesAno>> comBaixa =
      dados.TitulosComBaixaEntre(DatasDeBaixa{DataCompacta(1, 1, 2026), DataCompacta(30, 6, 2026)});
  ASSERT_TRUE(comBaixa);
  struct Caso {
    const char* nome;
    char tipo;
    bool soComBaixa;
  };
  for (const Caso& caso : {Caso{"receivables", 'R', false}, Caso{"all", 0, false}, Caso{"settled", 0, true}}) {
    CriteriosTitulos criterios;
    criterios.tipo = caso.tipo;
    if (caso.soComBaixa)
      criterios.comBaixa = *comBaixa;
    // Runs one selection with the given number of readers and returns the keys it took, while
    // vistos gets each title offered to the test. vistos has no lock, so the test must be called
    // for one title at a time, in order, however many readers there are.
    const auto seleciona = [&](std::size_t leitores, std::vector<LONG>& vistos) {
      return dados.SelecionaTitulosComChave(
          criterios,
          [&vistos](REG_PONTEIRO_PS chave, const tagREG_RECPAGPS& titulo) {
            // The key handed over must be the title's own, not that of a neighbouring row.
            EXPECT_EQ(ChaveDe(chave), ChaveDe(ChaveDoTitulo(titulo)));
            vistos.push_back(titulo.numero);
            // Refuses every third number, so the titles seen and the keys taken differ: of 1, 2, 3
            // and 4 seen, only 1, 2 and 4 are returned.
            return titulo.numero % 3 != 0;
          },
          leitores);
    };
    std::vector<LONG> vistosEmUma;
    const std::vector<REG_PONTEIRO_PS> emUma = seleciona(1, vistosEmUma);
    // An empty or tiny selection would make the comparisons below pass without proving anything.
    ASSERT_GT(emUma.size(), 20u) << caso.nome;
    for (const std::size_t leitores : {2u, 4u}) {
      SCOPED_TRACE(std::string(caso.nome) + " leitores " + std::to_string(leitores));
      std::vector<LONG> vistos;
      const std::vector<REG_PONTEIRO_PS> emParalelo = seleciona(leitores, vistos);
      EXPECT_EQ(vistos, vistosEmUma);
      // Stops here on a difference, as the loop below indexes both lists by the size of one.
      ASSERT_EQ(emParalelo.size(), emUma.size());
      for (std::size_t i = 0; i < emUma.size(); ++i)
        EXPECT_EQ(ChaveDe(emParalelo[i]), ChaveDe(emUma[i])) << i;
    }
  }
}

// A filtered count asked again inside a request, after another program
// deleted titles, counts what the request's first count saw; the next
// request sees the deletion.
TEST(SelecionaTitulosEmParalelo, ACommitDuringARequestIsNotInItsCounts)
{
  ArmazemTemporario armazem;
  // Even, so that deleting the even numbers leaves exactly half.
  constexpr LONG TITULOS = 60;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    for (LONG numero = 1; numero <= TITULOS; ++numero)
      fixture.Titulo(NovoTitulo(numero, 'R', DataCompacta(1, 3, 2026), 100));
    ASSERT_TRUE(fixture.Conclui());
  }
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  ASSERT_NE(servidor, nullptr);
  REG_FILTRO_RECPAGPS filtro{};
  // Makes the count a filtered one; none of the 60 titles is dropped by it, as the first count
  // shows.
  PoeNoFiltro<BYTE>(filtro, FILTRO_SEM_PREVISAO, 'S');
  ASSERT_EQ(servidor->SetFiltro(filtro), S_OK);
  const auto conta = [servidor] {
    BstrPtr tipo(SysAllocString(u"R"));
    // Starts at -1, which is no valid count, so a call that leaves it untouched cannot pass for a
    // result.
    LONG quantidade = -1;
    EXPECT_EQ(servidor->BuscaQuantidade(tipo.get(), 0, 0, 0, 0, nullptr, &quantidade), S_OK);
    return quantidade;
  };
  {
    // Marks the request for as long as it lives; the block ends it before the last count.
    const LeituraDoPedido pedido;
    EXPECT_EQ(conta(), TITULOS);
    // The delete runs on its own connection and, outside a transaction, commits at once. The join
    // makes sure this happened before the second count, which must still give 60; the count after
    // the request gives 30.
    std::thread([&armazem] {
      const SqliteDb outro(armazem.Caminho(), SqliteDb::Abertura::Grava);
      ASSERT_EQ(outro.Execute("DELETE FROM titulo WHERE numero % 2 = 0"), SQLITE_OK);
    }).join();
    EXPECT_EQ(conta(), TITULOS);
  }
  EXPECT_EQ(conta(), TITULOS / 2);
  servidor->Release();
}

}  // namespace
