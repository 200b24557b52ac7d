/*
 * Checks the balance of a person's advances as the receivables/payables server adds it up. The
 * test files treasury entries with their uses in a temporary store, closes the fixture, and then
 * asks for several persons and for a null output.
 */
#include <gtest/gtest.h>

#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/recpag/ServidorRecPag.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// CY amounts carry four decimals, so 10000 units make one real.
constexpr LONGLONG REAL = 10000;

// What is left of a person's advances: each advance less its uses, a used
// up one counting nothing; other persons' advances are not theirs.
TEST(ServidorRecPagAdiantamentos, SaldoDosAdiantamentosDaPessoa)
{
  const ArmazemTemporario armazem;
  {
    Fixture fixture(armazem.Caminho(), "EMPRESA");
    // Files an advance and then its use, both given in whole reals. An advance with nothing used
    // still gets a use record, of value 0.
    const auto adiantamento = [&](LONG numero, LONG pessoa, LONGLONG valor, LONGLONG usado) {
      tagREG_TESOURARIAPS lancamento =
          NovoLancamento(numero, DataCompacta(1, 2, 2026), TRANSACAO_ADIANTAMENTO_TESOURARIA, valor * REAL);
      lancamento.clienteFornecedor = pessoa;
      fixture.Lancamento(lancamento);
      tagREG_ADIANTAMENTO_TESPS uso{};
      uso.valor.int64 = usado * REAL;
      fixture.BaixaAdiantamento(lancamento, uso);
    };
    adiantamento(1, 500, 900, 400);
    adiantamento(2, 500, 100, 150);  // used beyond its value: nothing left
    adiantamento(3, 510, 70, 0);
  }
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  ASSERT_NE(servidor, nullptr);
  CY saldo{};
  ASSERT_EQ(servidor->BuscaSaldoAdiantamentos(500, 0, 0, &saldo, 1), S_OK);
  // Advance 1 leaves 900 - 400 = 500. Advance 2 would leave -50 but counts as 0, otherwise the sum
  // would be 450.
  EXPECT_EQ(saldo.int64, 500 * REAL);
  // A person without advances is a normal answer of zero, while person 0 below gives S_FALSE.
  ASSERT_EQ(servidor->BuscaSaldoAdiantamentos(520, 0, 0, &saldo, 1), S_OK);
  EXPECT_EQ(saldo.int64, 0);
  // Set to 1 so that the zero below must have been written by the server.
  saldo.int64 = 1;
  EXPECT_EQ(servidor->BuscaSaldoAdiantamentos(0, 0, 0, &saldo, 1), S_FALSE);
  EXPECT_EQ(saldo.int64, 0);
  EXPECT_EQ(servidor->BuscaSaldoAdiantamentos(500, 0, 0, nullptr, 1), E_POINTER);
  servidor->Release();
}

}  // namespace
