// The progressive income-tax table of the receivables/payables server: what
// is written is read back whole, in order, and replaces the table before.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "servers/Servidores.h"
#include "servers/tests/ArmazemTemporario.h"
#include "servers/demo/GeradorDemoRetencoes.h"
#include "servers/fixtures/FixtureTabelaProgressiva.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ServidorRecPag.h"

namespace {

// Servidor() keeps the server in servidor_, Le() reads through it and TearDown releases it. Call
// Servidor() before Le(), and once per test, since a second call would overwrite the pointer
// without releasing the first server.
class ServidorRecPagTabelaProgressivaTest : public ::testing::Test {
 protected:
  void TearDown() override
  {
    if (servidor_ != nullptr) servidor_->Release();
  }

  IQVZR_RecPag* Servidor()
  {
    servidor_ = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    return servidor_;
  }

  // Copies the rows and frees the server's block. It uses EXPECT because ASSERT needs a function
  // returning void, so a null block must be handled by hand; it yields an empty list.
  std::vector<tagREG_TABELA_PROGRESSIVAPS> Le()
  {
    BLOCO_LISTA<tagREG_TABELA_PROGRESSIVAPS>* bloco = nullptr;
    EXPECT_EQ(servidor_->BuscaTabelaProgressiva(&bloco), S_OK);
    std::vector<tagREG_TABELA_PROGRESSIVAPS> faixas;
    if (bloco == nullptr) return faixas;
    // An empty table may come without an array, so the rows are copied only when there is one.
    if (const auto* itens = bloco->itens.Resolve()) faixas.assign(itens, itens + bloco->quantidade);
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
    return faixas;
  }

  ArmazemTemporario armazem_;
  IQVZR_RecPag* servidor_ = nullptr;
};

bool Iguais(const std::vector<tagREG_TABELA_PROGRESSIVAPS>& a, const std::vector<tagREG_TABELA_PROGRESSIVAPS>& b)
{
  // The size test comes first, so memcmp never reads past the shorter list.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
}

TEST_F(ServidorRecPagTabelaProgressivaTest, SemTabelaGravadaRespondeListaVazia)
{
  Servidor();
  EXPECT_TRUE(Le().empty());
}

TEST_F(ServidorRecPagTabelaProgressivaTest, GravaELeDeVoltaSubstituindoATabelaAnterior)
{
  FixtureTabelaProgressiva(armazem_.Caminho(), "EMPRESA").Faixas(TabelaProgressivaDemo());
  IQVZR_RecPag* const servidor = Servidor();
  EXPECT_TRUE(Iguais(Le(), TabelaProgressivaDemo()));

  auto nova = TabelaProgressivaDemo();
  nova.resize(2);
  // The changed byte makes row 1 differ from the demo row, so an old row kept in its place would
  // be noticed.
  nova[1].bytes[0] = 0xA5;   // a byte the editor keeps
  ASSERT_EQ(servidor->GravaTabelaProgressiva(static_cast<WORD>(nova.size()), nova.data()), S_OK);
  EXPECT_TRUE(Iguais(Le(), nova));

  // Zero rows with a null pointer is a valid call that empties the table; a null pointer is
  // refused only when the count promises rows, as below.
  ASSERT_EQ(servidor->GravaTabelaProgressiva(0, nullptr), S_OK);
  EXPECT_TRUE(Le().empty());
  EXPECT_EQ(servidor->GravaTabelaProgressiva(1, nullptr), E_POINTER);
}

}  // namespace
