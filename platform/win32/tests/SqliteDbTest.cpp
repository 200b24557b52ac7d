#include "win32/SqliteDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class SqliteDbTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(db_.IsOpen());
    ASSERT_EQ(db_.Execute("CREATE TABLE t (k INTEGER PRIMARY KEY, v INTEGER);"
                          "INSERT INTO t VALUES (1, 10), (2, 20), (3, 30);"),
              SQLITE_OK);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }

  std::vector<std::int64_t> Valores(std::int64_t de) const
  {
    SqliteStatement consulta(db_, "SELECT v FROM t WHERE k >= ? ORDER BY k");
    consulta.Bind(1, de);
    std::vector<std::int64_t> valores;
    while (consulta.Step() == SQLITE_ROW)
      valores.push_back(consulta.Int64(0));
    return valores;
  }

  const std::filesystem::path pasta_ = [] {
    auto pasta = std::filesystem::temp_directory_path() /
                 ("sqlitedb-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta);
    return pasta;
  }();
  SqliteDb db_{(pasta_ / "t.db").string()};
};

// A statement kept for its SQL starts again from the first row with the new
// values, and never answers with the bindings of the one before.
TEST_F(SqliteDbTest, AKeptStatementStartsAfreshWithItsNewValues)
{
  EXPECT_EQ(Valores(2), (std::vector<std::int64_t>{20, 30}));
  EXPECT_EQ(Valores(1), (std::vector<std::int64_t>{10, 20, 30}));
  {
    SqliteStatement semValor(db_, "SELECT v FROM t WHERE k >= ? ORDER BY k");  // unbound: NULL, no row
    EXPECT_EQ(semValor.Step(), SQLITE_DONE);
  }
  {
    SqliteStatement metade(db_, "SELECT v FROM t WHERE k >= ? ORDER BY k");
    metade.Bind(1, 1);
    ASSERT_EQ(metade.Step(), SQLITE_ROW);  // left in the middle of its rows
  }
  EXPECT_EQ(Valores(3), (std::vector<std::int64_t>{30}));
}

// Two statements of the same SQL open at once are two statements.
TEST_F(SqliteDbTest, TheSameSqlTwiceAtOnce)
{
  SqliteStatement fora(db_, "SELECT v FROM t WHERE k >= ? ORDER BY k");
  fora.Bind(1, 1);
  std::vector<std::int64_t> pares;
  while (fora.Step() == SQLITE_ROW) {
    SqliteStatement dentro(db_, "SELECT v FROM t WHERE k >= ? ORDER BY k");
    dentro.Bind(1, 3);
    ASSERT_EQ(dentro.Step(), SQLITE_ROW);
    pares.push_back(fora.Int64(0) * 100 + dentro.Int64(0));
  }
  EXPECT_EQ(pares, (std::vector<std::int64_t>{1030, 2030, 3030}));
}

// A kept statement holds no read: a write by another connection is seen by
// the next use, and the file can be written while it is kept.
TEST_F(SqliteDbTest, AKeptStatementHoldsNoRead)
{
  {
    SqliteStatement metade(db_, "SELECT v FROM t WHERE k >= ? ORDER BY k");
    metade.Bind(1, 1);
    ASSERT_EQ(metade.Step(), SQLITE_ROW);
  }
  SqliteDb outra((pasta_ / "t.db").string(), SqliteDb::Abertura::Grava);
  sqlite3_busy_timeout(outra.Handle(), 0);  // a held read would fail the write at once
  ASSERT_EQ(outra.Execute("UPDATE t SET v = 99 WHERE k = 3"), SQLITE_OK);
  EXPECT_EQ(Valores(3), (std::vector<std::int64_t>{99}));
}

// SQL that cannot be prepared fails every step and is not kept.
TEST_F(SqliteDbTest, ABadStatementFailsEachTime)
{
  for (int vez = 0; vez < 2; ++vez) {
    SqliteStatement ruim(db_, "SELECT nada FROM tabela_que_nao_existe");
    EXPECT_EQ(ruim.Step(), SQLITE_ERROR);
  }
  ASSERT_EQ(db_.Execute("CREATE TABLE tabela_que_nao_existe (nada INTEGER); INSERT INTO tabela_que_nao_existe VALUES (5)"),
            SQLITE_OK);
  SqliteStatement boa(db_, "SELECT nada FROM tabela_que_nao_existe");
  ASSERT_EQ(boa.Step(), SQLITE_ROW);
  EXPECT_EQ(boa.Int64(0), 5);
}

}  // namespace

// A read begun inside an open read joins it: one snapshot to the end of the
// outer one, and the outer end is the one that releases it.
TEST_F(SqliteDbTest, AReadInsideAReadJoinsIt)
{
  ASSERT_EQ(db_.Execute("PRAGMA journal_mode=WAL"), SQLITE_OK);  // a writer beside the reader
  SqliteDb outra((pasta_ / "t.db").string(), SqliteDb::Abertura::Grava);
  {
    SqliteTransaction fora(db_, SqliteTransaction::Tipo::Leitura);
    ASSERT_TRUE(fora.Started());
    EXPECT_EQ(Valores(3), (std::vector<std::int64_t>{30}));
    {
      SqliteTransaction dentro(db_, SqliteTransaction::Tipo::Leitura);
      EXPECT_TRUE(dentro.Started());
      ASSERT_EQ(outra.Execute("UPDATE t SET v = 99 WHERE k = 3"), SQLITE_OK);
      EXPECT_EQ(Valores(3), (std::vector<std::int64_t>{30}));
      EXPECT_TRUE(dentro.Commit());
    }
    EXPECT_EQ(sqlite3_get_autocommit(db_.Handle()), 0);  // still the outer read
    EXPECT_EQ(Valores(3), (std::vector<std::int64_t>{30}));
  }
  EXPECT_EQ(Valores(3), (std::vector<std::int64_t>{99}));
}
