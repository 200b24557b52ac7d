// The reads of a request keep one snapshot, and a write of the request ends
// them first: it is never held back in a read, and the request sees it.
#include "win32/LeituraDoPedido.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "win32/SqliteDb.h"

namespace {

class LeituraDoPedidoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(db_.IsOpen());
    ASSERT_EQ(db_.Execute("PRAGMA journal_mode=WAL; CREATE TABLE t (k INTEGER PRIMARY KEY, v INTEGER);"
                          "INSERT INTO t VALUES (1, 10), (2, 20);"),
              SQLITE_OK);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }

  std::string Arquivo() const { return (pasta_ / "t.db").string(); }

  static std::int64_t Valor(const SqliteDb& db, std::int64_t chave)
  {
    SqliteStatement consulta(db, "SELECT v FROM t WHERE k = ?");
    consulta.Bind(1, chave);
    return consulta.Step() == SQLITE_ROW ? consulta.Int64(0) : -1;
  }

  // A write by someone else: another thread, its own connection, no wait.
  int GravaDeFora(const char* sql) const
  {
    int resultado = SQLITE_ERROR;
    std::thread([&] {
      SqliteDb outra(Arquivo(), SqliteDb::Abertura::Grava);
      sqlite3_busy_timeout(outra.Handle(), 0);
      resultado = outra.Execute(sql);
    }).join();
    return resultado;
  }

  std::int64_t ValorDeFora(std::int64_t chave) const
  {
    std::int64_t valor = -1;
    std::thread([&] { valor = Valor(SqliteDb(Arquivo(), SqliteDb::Abertura::Le), chave); }).join();
    return valor;
  }

  const std::filesystem::path pasta_ = [] {
    auto pasta = std::filesystem::temp_directory_path() /
                 ("leitura-pedido-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta);
    return pasta;
  }();
  SqliteDb db_{(pasta_ / "t.db").string()};
};

TEST_F(LeituraDoPedidoTest, OsOutrosGravamMasOPedidoLeUmSoInstantaneoAteOFim)
{
  {
    const LeituraDoPedido pedido;
    EXPECT_EQ(Valor(db_, 1), 10);
    EXPECT_EQ(sqlite3_get_autocommit(db_.Handle()), 0) << "the read stays open between statements";
    ASSERT_EQ(GravaDeFora("UPDATE t SET v = 11 WHERE k = 1"), SQLITE_OK) << "a kept read blocks no writer";
    EXPECT_EQ(Valor(db_, 1), 10);
    {
      const LeituraDoPedido dentro;  // adds nothing
    }
    EXPECT_EQ(Valor(db_, 1), 10);
  }
  EXPECT_NE(sqlite3_get_autocommit(db_.Handle()), 0);
  EXPECT_EQ(Valor(db_, 1), 11);
}

// Through another connection of the request, through the same one, in a
// write transaction: each write is committed at once and read back.
TEST_F(LeituraDoPedidoTest, UmaEscritaDoPedidoEncerraAsLeiturasESeGravaNaHora)
{
  SqliteDb outra(Arquivo(), SqliteDb::Abertura::Grava);
  const LeituraDoPedido pedido;
  EXPECT_EQ(Valor(db_, 1), 10);
  EXPECT_EQ(Valor(outra, 2), 20);

  SqliteStatement(outra, "UPDATE t SET v = 12 WHERE k = 1").Step();
  EXPECT_EQ(ValorDeFora(1), 12);
  EXPECT_EQ(Valor(db_, 1), 12);

  SqliteStatement(db_, "UPDATE t SET v = 21 WHERE k = 2").Step();
  EXPECT_EQ(ValorDeFora(2), 21);
  EXPECT_EQ(Valor(outra, 2), 21);

  EXPECT_EQ(Valor(db_, 1), 12);
  {
    SqliteTransaction escrita(db_, SqliteTransaction::Tipo::Escrita);
    ASSERT_TRUE(escrita.Started());
    SqliteStatement(db_, "UPDATE t SET v = 13 WHERE k = 1").Step();
    ASSERT_TRUE(escrita.Commit());
  }
  EXPECT_EQ(ValorDeFora(1), 13);

  EXPECT_EQ(Valor(db_, 1), 13);
  ASSERT_EQ(db_.Execute("INSERT INTO t VALUES (3, 30)"), SQLITE_OK);
  EXPECT_EQ(ValorDeFora(3), 30);
}

// A read still stepping when a write ends the kept reads goes on to its end.
TEST_F(LeituraDoPedidoTest, UmaLeituraEmCursoTerminaDepoisDeUmaEscrita)
{
  const LeituraDoPedido pedido;
  SqliteStatement todas(db_, "SELECT v FROM t ORDER BY k");
  ASSERT_EQ(todas.Step(), SQLITE_ROW);
  EXPECT_EQ(todas.Int64(0), 10);
  SqliteDb outra(Arquivo(), SqliteDb::Abertura::Grava);
  SqliteStatement(outra, "INSERT INTO t VALUES (3, 30)").Step();
  ASSERT_EQ(todas.Step(), SQLITE_ROW);
  EXPECT_EQ(todas.Int64(0), 20);
  EXPECT_EQ(todas.Step(), SQLITE_DONE);
  EXPECT_EQ(ValorDeFora(3), 30);
}

// Outside WAL a kept read would hold the writers off: none is kept.
TEST_F(LeituraDoPedidoTest, SemWalNenhumaLeituraFicaAberta)
{
  SqliteDb semWal((pasta_ / "sem-wal.db").string());
  ASSERT_EQ(semWal.Execute("CREATE TABLE t (k INTEGER PRIMARY KEY, v INTEGER); INSERT INTO t VALUES (1, 10)"),
            SQLITE_OK);
  const LeituraDoPedido pedido;
  EXPECT_EQ(Valor(semWal, 1), 10);
  EXPECT_NE(sqlite3_get_autocommit(semWal.Handle()), 0);
}

// A connection closed while the request keeps its read leaves nothing behind.
TEST_F(LeituraDoPedidoTest, UmaConexaoFechadaNoMeioDoPedidoSaiDele)
{
  const LeituraDoPedido pedido;
  {
    const SqliteDb breve(Arquivo(), SqliteDb::Abertura::Le);
    EXPECT_EQ(Valor(breve, 1), 10);
    EXPECT_EQ(sqlite3_get_autocommit(breve.Handle()), 0);
  }
  EXPECT_EQ(Valor(db_, 1), 10);
}

}  // namespace
