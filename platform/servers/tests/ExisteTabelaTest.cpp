// A table's existence answered from the connection's schema: tables made
// after the connection opened, by it or by another connection once it had
// loaded its schema, are seen; a view or a missing name is no table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "servers/store/ExisteTabela.h"
#include "win32/SqliteDb.h"

namespace {

class ExisteTabelaTest : public ::testing::Test {
 protected:
  ExisteTabelaTest()
      : caminho_((std::filesystem::temp_directory_path() / ("existe-tabela-" + std::to_string(::getpid()) + ".db"))
                     .string())
  {
    std::filesystem::remove(caminho_);
  }
  ~ExisteTabelaTest() override { std::filesystem::remove(caminho_); }

  const std::string caminho_;
};

TEST_F(ExisteTabelaTest, VeTabelasFeitasDepoisDeAbrirAConexao)
{
  SqliteDb db(caminho_);
  ASSERT_TRUE(db.IsOpen());
  ASSERT_EQ(db.Execute("CREATE TABLE titulo (numero INTEGER)"), SQLITE_OK);
  EXPECT_TRUE(ExisteTabela(db, "titulo"));  // the schema is loaded now
  EXPECT_FALSE(ExisteTabela(db, "baixa"));

  ASSERT_EQ(db.Execute("CREATE TABLE baixa (numero INTEGER)"), SQLITE_OK);
  EXPECT_TRUE(ExisteTabela(db, "baixa"));

  {
    SqliteDb outra(caminho_);
    ASSERT_EQ(outra.Execute("CREATE TABLE assinatura (numero INTEGER)"), SQLITE_OK);
  }
  EXPECT_TRUE(ExisteTabela(db, "assinatura"));
}

TEST_F(ExisteTabelaTest, UmaVisaoOuUmNomeAusenteNaoSaoTabela)
{
  SqliteDb db(caminho_);
  ASSERT_EQ(db.Execute("CREATE TABLE titulo (numero INTEGER); CREATE VIEW titulos_abertos AS SELECT * FROM titulo"),
            SQLITE_OK);
  EXPECT_TRUE(ExisteTabela(db, "titulo"));
  EXPECT_FALSE(ExisteTabela(db, "titulos_abertos"));
  EXPECT_FALSE(ExisteTabela(db, "tit"));
  EXPECT_FALSE(ExisteTabela(db, ""));
}

}  // namespace
