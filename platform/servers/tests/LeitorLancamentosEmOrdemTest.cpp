// The in-order reader of treasury entries answers each key as a read of
// that one entry would, whatever the order, spacing or repetition of the
// keys asked: runs of near keys, keys far apart, keys that do not exist,
// keys out of order.
#include "servers/tesouraria/LeitorLancamentosEmOrdem.h"

#include <gtest/gtest.h>

#include <vector>

#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/store/Armazem.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr char EMPRESA[] = "EMPRESA";

// The number of an entry read, 0 for none.
LONG Numero(const std::optional<tagREG_TESOURARIAPS>& lido) { return lido ? static_cast<LONG>(lido->numero) : 0; }

class LeitorLancamentosEmOrdemTest : public ::testing::Test {
 protected:
  // January: the even numbers from 2 to 100; February: 1 to 5; another
  // company's entries in the same months.
  void SetUp() override
  {
    {
      Fixture outra(armazem_.Caminho(), "OUTRA");
      for (LONG numero = 1; numero <= 101; numero += 2)
        outra.Lancamento(NovoLancamento(numero, JANEIRO_DIA, 1, 1));
    }
    Fixture fixture(armazem_.Caminho(), EMPRESA);
    for (LONG numero = 2; numero <= 100; numero += 2)
      fixture.Lancamento(NovoLancamento(numero, JANEIRO_DIA, 1, numero * 100));
    for (LONG numero = 1; numero <= 5; ++numero)
      fixture.Lancamento(NovoLancamento(numero, FEVEREIRO_DIA, 1, numero * 100));
  }

  static inline const WORD JANEIRO_DIA = DataCompacta(10, 1, 2026);
  static inline const WORD FEVEREIRO_DIA = DataCompacta(10, 2, 2026);
  static inline const WORD JANEIRO = ChaveDoLancamento(NovoLancamento(1, JANEIRO_DIA, 1, 0)).mesAno;
  static inline const WORD FEVEREIRO = ChaveDoLancamento(NovoLancamento(1, FEVEREIRO_DIA, 1, 0)).mesAno;

  ArmazemTemporario armazem_;
};

TEST_F(LeitorLancamentosEmOrdemTest, CadaChaveComoSeLidaSozinha)
{
  const Armazem armazem(armazem_.Caminho(), ModoArmazem::Leitura);
  const ArmazemTesouraria umPorUm(armazem.Db(), EMPRESA);
  const auto janeiro = [](LONG numero) { return REG_PONTEIRO_PS{JANEIRO, numero}; };
  const auto fevereiro = [](LONG numero) { return REG_PONTEIRO_PS{FEVEREIRO, numero}; };
  const struct {
    const char* caso;
    std::vector<REG_PONTEIRO_PS> chaves;
  } casos[] = {
      {"seguidas", {janeiro(2), janeiro(4), janeiro(6), janeiro(8)}},
      {"salteadas e distantes", {janeiro(2), janeiro(60), janeiro(100), fevereiro(5)}},
      {"ausentes no meio e no fim", {janeiro(3), janeiro(4), janeiro(5), janeiro(101), fevereiro(6), fevereiro(9)}},
      {"antes da primeira", {REG_PONTEIRO_PS{JANEIRO, 0}, janeiro(2)}},
      {"repetidas", {janeiro(10), janeiro(10), fevereiro(1), fevereiro(1)}},
      {"fora de ordem", {fevereiro(3), janeiro(50), fevereiro(1), janeiro(52), janeiro(2)}},
      {"de mês em mês", {janeiro(100), fevereiro(1), fevereiro(2)}},
      {"distantes e depois seguidas",
       {janeiro(2), janeiro(50), janeiro(98), fevereiro(1), fevereiro(2), fevereiro(3), fevereiro(5)}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    LeitorLancamentosEmOrdem le(armazem.Db(), EMPRESA);
    for (const REG_PONTEIRO_PS chave : caso.chaves) {
      const LONG numero = chave.numero;  // a copy: a field of a packed record
      SCOPED_TRACE(numero);
      const std::optional<tagREG_TESOURARIAPS> esperado = umPorUm.LeLancamento(chave);
      const std::optional<tagREG_TESOURARIAPS> lido = le(chave);
      EXPECT_EQ(Numero(lido), Numero(esperado));
      if (lido && esperado) {
        EXPECT_EQ(lido->dataLancamento, esperado->dataLancamento);
        EXPECT_EQ(lido->valor.int64, esperado->valor.int64);
      }
    }
  }
}

}  // namespace
