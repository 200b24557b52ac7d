// A cache watched through a held read (the classification texts read a
// block at a time) answers within a request from the request's snapshot,
// and after the request from the store as it is: a commit made while the
// request read is not taken for the state its answers came from.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/ContasLidasAdiante.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/LeituraDoPedido.h"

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

}  // namespace
