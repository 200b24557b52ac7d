/*
 * Checks how a call is repeated while the server answers that it is unavailable, first with a
 * scripted lambda and then through a plan pointer held on a PlanoFalso. A RelogioVirtual is
 * created before the calls, and the pauses are read back from GetTickCount as elapsed
 * milliseconds.
 */
#include "framework/RepeteChamada.h"

#include <vector>

#include <gtest/gtest.h>

#include "ServidoresFalsos.h"

namespace {

TEST(RepeteChamada, ChamadasEPausas)
{
  constexpr HRESULT kIndisponivel = RPC_E_SERVIDOR_INDISPONIVEL;
  const struct {
    const char* nome;
    std::vector<HRESULT> respostas;  // then kIndisponivel for ever
    HRESULT esperado;
    int chamadas;
    DWORD pausasMs;
  } casos[] = {
      {"sucesso na primeira", {S_OK}, S_OK, 1, 0},
      {"sucesso na terceira: três chamadas, duas pausas", {kIndisponivel, kIndisponivel, S_OK}, S_OK, 3, 1000},
      {"outra falha encerra de imediato", {kIndisponivel, E_FAIL}, E_FAIL, 2, 500},
      {"resposta positiva encerra", {S_FALSE}, S_FALSE, 1, 0},
      {"indisponível sempre: 400 chamadas, pausa também após a última", {}, kIndisponivel, 400, 400 * 500},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
    int chamadas = 0;
    const HRESULT resultado = RepeteChamada([&] {
      // The index is the count before this call, so the first call takes answer 0; once the script
      // runs out the server stays unavailable, which gives 400 calls and 400 * 500 = 200000 ms in
      // the last row.
      const std::size_t indice = static_cast<std::size_t>(chamadas++);
      return indice < caso.respostas.size() ? caso.respostas[indice] : kIndisponivel;
    });
    EXPECT_EQ(resultado, caso.esperado);
    EXPECT_EQ(chamadas, caso.chamadas);
    EXPECT_EQ(GetTickCount(), caso.pausasMs);
  }
}

TEST(RepeteChamadaPlano, LeAContaDoPlanoComARegra)
{
  RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
  EstadoPlano estado;
  estado.respostas = {RPC_E_SERVIDOR_INDISPONIVEL, S_FALSE};
  {
    CPonteiroPlano plano;
    auto* objeto = new PlanoFalso(estado);
    plano = objeto;
    // Drops the reference held since creation, leaving the smart pointer as sole owner; the object
    // then dies with the inner block and the live count returns to 0.
    objeto->Release();
    // Serves only as a recognisable address: the fake stores and compares the pointer and never
    // reads a record through it.
    auto* const registro = reinterpret_cast<_RegContaPS*>(&estado);
    EXPECT_EQ(RepeteChamadaPlano(plano, WORD{0xFFFF}, registro), S_FALSE);
    // 0xFFFF must arrive as 65535, where a signed widening would give -1, and the repeated call
    // must carry the same arguments.
    EXPECT_EQ(estado.contasLidas, (std::vector<LONG>{65535, 65535}));  // widened without sign
    EXPECT_EQ(estado.registros, (std::vector<_RegContaPS*>{registro, registro}));
    EXPECT_EQ(GetTickCount(), 500u);
  }
  EXPECT_EQ(estado.vivos, 0);
}

// An empty plan pointer used to be called through.
TEST(RepeteChamadaPlano, PonteiroVazioNaoEChamado)
{
  const CPonteiroPlano vazio;
  EXPECT_EQ(RepeteChamadaPlano(vazio, 1, nullptr), E_POINTER);
}

}  // namespace
