/*
 * Runs the linked-accounts server against a temporary store: items listed by type, the links of
 * one item, and single records by number. The fixture fills the store inside its own block before
 * a server is created. A server must be given its session through Inicializa before it answers a
 * list query, and that session's company decides which items it sees. Lists come back as
 * task-memory blocks that the caller owns, so each one is freed before the pointer is reused.
 */
#include "servers/vinculos/ServidorVinculos.h"

#include <gtest/gtest.h>

#include <cstring>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/fixtures/FixtureVinculos.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// The copy is unbounded: the company name and its terminator must fit in the field.
REG_INICIALIZA_VINCULOS Sessao(const char* empresa)
{
  REG_INICIALIZA_VINCULOS sessao{};
  std::strcpy(sessao.empresa, empresa);
  sessao.usuario = 3;
  return sessao;
}

// Frees a list block and its array.
void Libera(BLOCO_LISTA<REG_ITEM_VINCULO>* bloco)
{
  // The items pointer is stored in the block itself, so it has to be taken out and freed before
  // the block is.
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
}

TEST(ServidorVinculos, ItensVinculosERegistros)
{
  const ArmazemTemporario armazem;
  {
    FixtureVinculos fixture(armazem.Caminho(), "EMPRESA");
    fixture.Item('X', 8, "Compras");
    fixture.Item('X', 7, "Vendas");
    fixture.Item('Y', 9, "Outro");
    fixture.Vinculo(7, 320, 5);
    fixture.Vinculo(7, 310, 6);
  }
  IQVContasVinculadas* const servidor = CriaServidor<IQVContasVinculadas>(CLSID_QVContasVinculadas, IID_IQVContasVinculadas);
  ASSERT_NE(servidor, nullptr);
  const BstrPtr tipo(SysAllocString(u"X"));
  BLOCO_LISTA<REG_ITEM_VINCULO>* bloco = nullptr;
  EXPECT_EQ(servidor->BuscaLista(tipo.get(), 0, &bloco), E_UNEXPECTED);  // before Inicializa
  ASSERT_EQ(servidor->Inicializa(Sessao("EMPRESA")), S_OK);
  ASSERT_EQ(servidor->SetOpcao(1), S_OK);
  ASSERT_EQ(servidor->BuscaLista(tipo.get(), 0, &bloco), S_OK);
  ASSERT_EQ(bloco->quantidade, 2);
  // Item 8 was stored first, yet 7 leads: the list is ordered by key. Item 9 has type Y and is
  // left out, which gives the count of 2.
  EXPECT_EQ(bloco->itens.Resolve()[0].chave, 7U);
  EXPECT_EQ(bloco->itens.Resolve()[1].chave, 8U);
  Libera(bloco);

  ASSERT_EQ(servidor->BuscaVinculadas(7, &bloco), S_OK);
  ASSERT_EQ(bloco->quantidade, 2);
  EXPECT_EQ(bloco->itens.Resolve()[0].chave, 320U);  // in the order linked
  EXPECT_EQ(bloco->itens.Resolve()[0].valor, 5);
  Libera(bloco);

  REG_CONTA_VINCULADA registro{};
  ASSERT_EQ(servidor->LeConta(8, &registro), S_OK);
  EXPECT_STREQ(registro.nome, "Compras");
  // The record is reused after the successful read, so the zero checked next has to come from the
  // miss.
  EXPECT_EQ(servidor->LeConta(99, &registro), S_FALSE);
  EXPECT_EQ(registro.numero, 0);
  servidor->Release();

  IQVContasVinculadas* const outra = CriaServidor<IQVContasVinculadas>(CLSID_QVContasVinculadas, IID_IQVContasVinculadas);
  ASSERT_EQ(outra->Inicializa(Sessao("OUTRA")), S_OK);
  ASSERT_EQ(outra->BuscaLista(tipo.get(), 0, &bloco), S_OK);
  // A company without items gets S_OK and an empty block, not a null pointer, and that block must
  // still be freed.
  EXPECT_EQ(bloco->quantidade, 0);
  Libera(bloco);
  outra->Release();
}

}  // namespace
