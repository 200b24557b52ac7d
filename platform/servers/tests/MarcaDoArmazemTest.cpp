// The store's mark: unchanged while nothing is written; a commit through
// any connection, and a write through the marking session's own connection,
// change it; a store with no write-ahead-log index has no mark and is never
// taken as unchanged (its users then read on one connection).
#include "servers/store/MarcaDoArmazem.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

void Grava(const SqliteDb& db, const char* sql) { ASSERT_EQ(db.Execute(sql), SQLITE_OK) << sqlite3_errmsg(db.Handle()); }

void CriaTabela(const std::string& caminho)
{
  const SqliteDb db(caminho, SqliteDb::Abertura::Grava);
  Grava(db, "CREATE TABLE mudanca (x); INSERT INTO mudanca VALUES (0)");
}

TEST(MarcaDoArmazem, UnchangedUntilACommitOrAWriteOfTheMarkingSession)
{
  using Entre = std::function<void(const std::string& caminho, const SessaoServidor& sessao)>;
  const Entre nada = [](const std::string&, const SessaoServidor&) {};
  const Entre outraConexao = [](const std::string& caminho, const SessaoServidor&) {
    const SqliteDb outra(caminho, SqliteDb::Abertura::Grava);
    Grava(outra, "INSERT INTO mudanca VALUES (1)");
  };
  const Entre leituraDaSessao = [](const std::string&, const SessaoServidor& sessao) {
    SqliteStatement leitura(sessao.Db(), "SELECT count(*) FROM mudanca");
    EXPECT_EQ(leitura.Step(), SQLITE_ROW);
  };
  const Entre commitDaSessao = [](const std::string&, const SessaoServidor& sessao) {
    Grava(sessao.Db(), "INSERT INTO mudanca VALUES (2)");
  };
  const Entre escritaAbertaDaSessao = [](const std::string&, const SessaoServidor& sessao) {
    Grava(sessao.Db(), "BEGIN; INSERT INTO mudanca VALUES (3)");
  };
  struct Caso {
    const char* nome;
    bool comSessao;
    const Entre& entre;
    bool inalterada;
  };
  const Caso casos[] = {
      {"nothing written", false, nada, true},
      {"nothing written, marked with the session", true, nada, true},
      {"a read through the session", true, leituraDaSessao, true},
      {"a commit through another connection", false, outraConexao, false},
      {"a commit through another connection, marked with the session", true, outraConexao, false},
      {"a commit through the session", true, commitDaSessao, false},
      {"a write of the session not yet committed", true, escritaAbertaDaSessao, false},
  };
  ArmazemTemporario armazem;
  CriaTabela(armazem.Caminho());
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    SessaoServidor sessao("Teste", ModoArmazem::Gravacao);
    ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
    MarcaDoArmazem marca = caso.comSessao ? MarcaDoArmazem(sessao) : MarcaDoArmazem();
    ASSERT_TRUE(marca.Marcada());
    caso.entre(armazem.Caminho(), sessao);
    EXPECT_EQ(caso.comSessao ? marca.Inalterada(sessao) : marca.Inalterada(), caso.inalterada);
    // Asked again, it answers the same: asking changes nothing.
    EXPECT_EQ(caso.comSessao ? marca.Inalterada(sessao) : marca.Inalterada(), caso.inalterada);
    if (sqlite3_get_autocommit(sessao.Db().Handle()) == 0)
      Grava(sessao.Db(), "ROLLBACK");
  }
}

// A session of the test's store, and two marks made now: without it and with it.
struct DuasMarcas {
  SessaoServidor sessao{"Teste"};
  HRESULT inicializada = InicializaNaEmpresa(sessao);
  MarcaDoArmazem semSessao;
  MarcaDoArmazem comSessao{sessao};
};

// A mark made with the session and asked without it, or the other way
// round, compares two different things: never unchanged.
TEST(MarcaDoArmazem, AskedOtherwiseThanMarkedIsNeverUnchanged)
{
  ArmazemTemporario armazem;
  DuasMarcas marcas;
  ASSERT_EQ(marcas.inicializada, S_OK);
  ASSERT_TRUE(marcas.semSessao.Marcada());
  ASSERT_TRUE(marcas.comSessao.Marcada());
  EXPECT_FALSE(marcas.semSessao.Inalterada(marcas.sessao));
  EXPECT_FALSE(marcas.comSessao.Inalterada());
}

// Without a write-ahead log there is no index to mark: not marked, and
// never unchanged, with or without the session, even when nothing changed.
TEST(MarcaDoArmazem, AStoreWithoutAWriteAheadLogHasNoMark)
{
  ArmazemTemporario armazem;
  {
    const SqliteDb db(armazem.Caminho(), SqliteDb::Abertura::Grava);
    Grava(db, "PRAGMA journal_mode=DELETE");
  }
  DuasMarcas marcas;
  ASSERT_EQ(marcas.inicializada, S_OK);
  EXPECT_FALSE(marcas.semSessao.Marcada());
  EXPECT_FALSE(marcas.comSessao.Marcada());
  EXPECT_FALSE(marcas.semSessao.Inalterada());
  EXPECT_FALSE(marcas.comSessao.Inalterada(marcas.sessao));
}

// A mark for a session's later reads is made only before its read begins;
// a pass checked against it is read on several connections while the store
// stays as marked, and read again on one once something was committed.
TEST(MarcaDoArmazem, MadeBeforeTheSessionReadsAndReadAgainOnOneAfterACommit)
{
  ArmazemTemporario armazem;
  CriaTabela(armazem.Caminho());
  SessaoServidor sessao("Teste", ModoArmazem::Gravacao);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  const std::unique_ptr<MarcaDoArmazem> marca = MarcaDoArmazem::AntesDaLeitura(sessao);
  ASSERT_NE(marca, nullptr);
  std::vector<std::size_t> lidas;
  const auto le = [&lidas](std::size_t leitores) {
    lidas.push_back(leitores);
    return leitores;
  };
  EXPECT_EQ(LeComMarca(marca.get(), sessao, 4, le), 4u);
  EXPECT_EQ(LeComMarca(nullptr, sessao, 4, le), 1u);
  EXPECT_EQ(lidas, (std::vector<std::size_t>{4, 1}));

  Grava(sessao.Db(), "BEGIN");
  SqliteStatement leitura(sessao.Db(), "SELECT count(*) FROM mudanca");
  ASSERT_EQ(leitura.Step(), SQLITE_ROW);
  EXPECT_EQ(MarcaDoArmazem::AntesDaLeitura(sessao), nullptr) << "the session already reads";
  {
    const SqliteDb outra(armazem.Caminho(), SqliteDb::Abertura::Grava);
    Grava(outra, "INSERT INTO mudanca VALUES (1)");
  }
  lidas.clear();
  EXPECT_EQ(LeComMarca(marca.get(), sessao, 4, le), 1u);
  EXPECT_EQ(lidas, (std::vector<std::size_t>{4, 1}));
}

}  // namespace
