// A cache watched through a held read (the classification texts read a
// block at a time) answers within a request from the request's snapshot,
// and after the request from the store as it is: a commit made while the
// request read is not taken for the state its answers came from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/ContasLidasAdiante.h"
#include "servers/store/LeituraRetida.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/LeituraDoPedido.h"
#include "win32/SqliteDb.h"

namespace {

const WORD DATA = DataCompacta(5, 3, 2026);
const WORD MES_ANO = MesAnoDaData(DATA);
constexpr LONG ENTRADAS = 100;

std::string Contas(IQVZR_RecPag* servidor, LONG numero)
{
  BSTR texto = nullptr;
  const HRESULT lido = servidor->BuscaContas(MES_ANO, numero, ORIGEM_LANCAMENTO, &texto);
  const BstrPtr guarda(texto);
  return std::to_string(lido) + "|" + (texto == nullptr ? std::string("(nulo)") : TextoCp1252(texto));
}

void MudaContas(const std::string& caminho, LONG numero, const std::string& texto)
{
  std::thread([&] {
    Fixture f(caminho, "EMPRESA");
    f.Contas(ORIGEM_LANCAMENTO, REG_PONTEIRO_PS{MES_ANO, numero}, texto);
    ASSERT_TRUE(f.Conclui());
  }).join();
}

void CriaEntradas(const std::string& caminho)
{
  Fixture f(caminho, "EMPRESA");
  for (LONG numero = 1; numero <= ENTRADAS; ++numero)
    f.Lancamento(NovoLancamento(numero, DATA, 1, numero), "", "e" + std::to_string(numero));
  ASSERT_TRUE(f.Conclui());
}

TEST(LeituraRetida, ACommitMadeWhileARequestReadIsSeenAfterIt)
{
  ArmazemTemporario armazem;
  CriaEntradas(armazem.Caminho());
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  for (std::size_t vez = 0; vez < ContasLidasAdiante::AVULSAS; ++vez)
    Contas(servidor, ENTRADAS);
  {
    const LeituraDoPedido pedido;
    EXPECT_EQ(Contas(servidor, 1), "0|e1");
    MudaContas(armazem.Caminho(), 2, "mudou");
    EXPECT_EQ(Contas(servidor, 2), "0|e2");  // the request's snapshot
    EXPECT_EQ(Contas(servidor, 3), "0|e3");
  }
  EXPECT_EQ(Contas(servidor, 2), "0|mudou");
  EXPECT_EQ(Contas(servidor, 4), "0|e4");
  servidor->Release();
}

// A held read's connection and the map of its log index outlive the
// object for the next one: commits made between the objects and while the
// next one holds are both seen.
TEST(LeituraRetida, TheNextObjectOnAKeptConnectionSeesEveryCommit)
{
  ArmazemTemporario armazem;
  CriaEntradas(armazem.Caminho());
  const auto lidasAdiante = [](IQVZR_RecPag* servidor) {
    for (std::size_t vez = 0; vez < ContasLidasAdiante::AVULSAS; ++vez)
      Contas(servidor, ENTRADAS);
    return Contas(servidor, 1);
  };
  IQVZR_RecPag* const primeiro = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  EXPECT_EQ(lidasAdiante(primeiro), "0|e1");
  EXPECT_EQ(Contas(primeiro, 2), "0|e2");
  primeiro->Release();

  MudaContas(armazem.Caminho(), 3, "entre");
  IQVZR_RecPag* const segundo = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  EXPECT_EQ(lidasAdiante(segundo), "0|e1");
  EXPECT_EQ(Contas(segundo, 3), "0|entre");
  EXPECT_EQ(Contas(segundo, 4), "0|e4");  // confirms the block through the map
  MudaContas(armazem.Caminho(), 5, "durante");
  EXPECT_EQ(Contas(segundo, 5), "0|durante");
  segundo->Release();
}

// A hold made inside a request reads in the request's kept read on its
// connection, which goes back to the process when the object goes.
void RetemEDevolve()
{
  LeituraRetida retida;
  retida.Retem();
}

// A commit on a thread of its own: a write on the request's thread would
// end the request's kept reads.
void GravaEmOutraLinha(const std::string& caminho)
{
  std::thread([&caminho] {
    const SqliteDb outra(caminho, SqliteDb::Abertura::Grava);
    ASSERT_EQ(outra.Execute("CREATE TABLE IF NOT EXISTS mudanca (x); INSERT INTO mudanca VALUES (1)"), SQLITE_OK);
  }).join();
}

// The connection goes back without the request's read: the next user, on
// another thread, holds and lets go of a read of its own, and nothing is
// left open (else the log could not be emptied while the request lives).
TEST(LeituraRetida, AConnectionHandedBackInsideARequestKeepsNoReadOfIt)
{
  ArmazemTemporario armazem;
  const SqliteDb gravador(armazem.Caminho(), SqliteDb::Abertura::Grava);
  ASSERT_EQ(gravador.Execute("SELECT count(*) FROM sqlite_master"), SQLITE_OK);  // opens its log
  const LeituraDoPedido pedido;
  RetemEDevolve();
  GravaEmOutraLinha(armazem.Caminho());
  std::thread([] {
    LeituraRetida proxima;  // takes the connection handed back
    proxima.Retem();
    proxima.Solta();
  }).join();
  int quadros = -1;
  int copiados = -1;
  EXPECT_EQ(sqlite3_wal_checkpoint_v2(gravador.Handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, &quadros, &copiados),
            SQLITE_OK);
  EXPECT_EQ(quadros, 0);
}

// The connection the process closes on another thread (it keeps only a
// few) is no longer the request's: its end does not touch it (it did: a
// use after free).
TEST(LeituraRetida, AConnectionHandedBackInsideARequestMayCloseBeforeTheRequestEnds)
{
  ArmazemTemporario armazem;
  {
    const LeituraDoPedido pedido;
    RetemEDevolve();
    std::thread([] {
      // More holds at once than the process keeps connections: the first
      // takes the one handed back, and when all go it is closed.
      std::vector<std::unique_ptr<LeituraRetida>> retidas(32);
      for (std::unique_ptr<LeituraRetida>& retida : retidas) {
        retida = std::make_unique<LeituraRetida>();
        retida->Retem();
      }
      for (std::unique_ptr<LeituraRetida>& retida : retidas)
        retida.reset();
    }).join();
  }
}

}  // namespace
