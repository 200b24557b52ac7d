// Stores kept open between server objects are handed out again only while
// they are still the store the path names, and never inside a transaction.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/store/ArmazensAbertos.h"
#include "servers/store/Consulta.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/LeituraDoPedido.h"

namespace {

void GravaTitulos(const std::string& caminho, LONG quantos)
{
  Fixture fixture(caminho, "EMPRESA");
  for (LONG numero = 1; numero <= quantos; ++numero)
    fixture.Titulo(NovoTitulo(numero, 'R', DataCompacta(15, 3, 2025), 100 * numero));
}

std::int64_t ContaTitulos(const Armazem& armazem)
{
  Consulta consulta(armazem.Db(), "SELECT count(*) FROM titulo");
  EXPECT_TRUE(consulta.Proxima());
  return consulta.Inteiro(0);
}

TEST(ArmazensAbertos, UmArquivoPostoNoLugarDoGuardadoELidoNoLugarDele)
{
  ArmazemTemporario temporario;
  GravaTitulos(temporario.Caminho(), 1);
  ArmazensAbertos abertos;
  {
    const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
    ASSERT_TRUE(armazem->Aberto());
    EXPECT_EQ(ContaTitulos(*armazem), 1);
  }
  const std::string nova = temporario.Caminho() + ".nova";
  ASSERT_TRUE(Armazem(nova, ModoArmazem::Criacao).Aberto());
  GravaTitulos(nova, 3);
  std::filesystem::rename(nova, temporario.Caminho());

  const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
  ASSERT_TRUE(armazem->Aberto());
  EXPECT_EQ(ContaTitulos(*armazem), 3);
}

TEST(ArmazensAbertos, UmArquivoRemovidoDepoisDeGuardadoNaoEstaMaisLa)
{
  ArmazemTemporario temporario;
  ArmazensAbertos abertos;
  abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura).reset();
  std::filesystem::remove(temporario.Caminho());

  const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
  EXPECT_EQ(armazem->Estado(), E_DADOS_NAO_CONFIGURADOS);
}

TEST(ArmazensAbertos, UmArmazemDevolvidoNoMeioDeUmaTransacaoNaoEEmprestadoDeNovo)
{
  ArmazemTemporario temporario;
  ArmazensAbertos abertos;
  {
    const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Gravacao);
    ASSERT_EQ(armazem->Db().Execute("BEGIN IMMEDIATE"), SQLITE_OK);
  }
  const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Gravacao);
  ASSERT_TRUE(armazem->Aberto());
  EXPECT_NE(sqlite3_get_autocommit(armazem->Db().Handle()), 0);
  EXPECT_EQ(armazem->Db().Execute("BEGIN IMMEDIATE"), SQLITE_OK);  // the lock went with the other
  armazem->Db().Execute("ROLLBACK");
}

// Within a request, the store its thread hands back waits for that thread
// with its read: lent to it again, it reads the request's snapshot; another
// thread is lent another; after the request it reads the store as it is now.
TEST(ArmazensAbertos, UmArmazemDevolvidoNoMeioDeUmPedidoVoltaComALeituraDoPedido)
{
  ArmazemTemporario temporario;
  GravaTitulos(temporario.Caminho(), 1);
  ArmazensAbertos abertos;
  const Armazem* primeiro = nullptr;
  {
    const LeituraDoPedido pedido;
    {
      const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
      EXPECT_EQ(ContaTitulos(*armazem), 1);
      primeiro = armazem.get();
    }
    std::thread([&] {
      const ArmazemAberto outro = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
      EXPECT_NE(outro.get(), primeiro);
      GravaTitulos(temporario.Caminho(), 2);
      EXPECT_EQ(ContaTitulos(*outro), 2);
    }).join();
    const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
    EXPECT_EQ(armazem.get(), primeiro);
    EXPECT_EQ(ContaTitulos(*armazem), 1);
  }
  const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
  EXPECT_EQ(sqlite3_get_autocommit(armazem->Db().Handle()), 1);
  EXPECT_EQ(ContaTitulos(*armazem), 2);
}

// A store opened during a request reads the request's data as at its first
// read of them, not as at its opening.
TEST(ArmazensAbertos, UmArmazemAbertoNoMeioDeUmPedidoLeComoNaPrimeiraLeitura)
{
  ArmazemTemporario temporario;
  GravaTitulos(temporario.Caminho(), 1);
  ArmazensAbertos abertos;
  const LeituraDoPedido pedido;
  const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
  ASSERT_TRUE(armazem->Aberto());
  EXPECT_EQ(sqlite3_get_autocommit(armazem->Db().Handle()), 1);
  std::thread([&] { GravaTitulos(temporario.Caminho(), 2); }).join();
  EXPECT_EQ(ContaTitulos(*armazem), 2);
  std::thread([&] { GravaTitulos(temporario.Caminho(), 3); }).join();
  EXPECT_EQ(ContaTitulos(*armazem), 2);  // the request's read from then on
}

TEST(ArmazensAbertos, UmArmazemSoDeLeituraNaoServeQuemGrava)
{
  ArmazemTemporario temporario;
  ArmazensAbertos abertos;
  abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura).reset();
  const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Gravacao);
  ASSERT_TRUE(armazem->Aberto());
  EXPECT_EQ(armazem->Db().Execute("DELETE FROM titulo"), SQLITE_OK);
}

int CacheUsado(const Armazem& armazem)
{
  int usado = 0;
  int maximo = 0;
  sqlite3_db_status(armazem.Db().Handle(), SQLITE_DBSTATUS_CACHE_USED, &usado, &maximo, 0);
  return usado;
}

// An idle process gives back the kept stores' caches, not the stores.
TEST(ArmazensAbertos, CachesSoltosDeixamOsArmazensGuardadosAbertos)
{
  ArmazemTemporario temporario;
  GravaTitulos(temporario.Caminho(), 200);
  ArmazensAbertos abertos;
  const Armazem* guardado = nullptr;
  int antes = 0;
  {
    const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
    ASSERT_EQ(armazem->Db().Execute("PRAGMA mmap_size = 0"), SQLITE_OK);  // pages read into the cache
    EXPECT_EQ(ContaTitulos(*armazem), 200);
    guardado = armazem.get();
    antes = CacheUsado(*armazem);
  }
  abertos.SoltaCaches();
  const ArmazemAberto armazem = abertos.Abre(temporario.Caminho(), ModoArmazem::Leitura);
  EXPECT_EQ(armazem.get(), guardado);
  EXPECT_LT(CacheUsado(*armazem), antes);
  EXPECT_EQ(ContaTitulos(*armazem), 200);
}

}  // namespace
