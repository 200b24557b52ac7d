/*
 * Checks the balances BuscaSaldo gives for a list of accounts on a day: the opening balance plus
 * what came in and minus what went out. The constructor files two accounts and six entries, four
 * of which exist to be counted or left out for a particular reason. Saldos then creates a fresh
 * server for each question, passes the list as text with one account per line, and returns the
 * filled records.
 */
#include "servers/tesouraria/ServidorTesouraria.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/BstrPtr.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureContasBancarias.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// A CY counts ten-thousandths, so this is one whole unit of currency.
constexpr LONGLONG REAL = 10000;
constexpr WORD BANCO = 12;
constexpr WORD CAIXA = 15;

class ServidorTesourariaSaldoTest : public ::testing::Test {
 protected:
  ServidorTesourariaSaldoTest()
  {
    {
      // The account fixture is closed by its block before the entry fixture opens the same store.
      FixtureContasBancarias contas(armazem_.Caminho(), "EMPRESA");
      _REG_BANCO_ps banco = NovaContaBancaria("BCO", "Banco", 1000 * REAL);
      // Entry 1, of 20 January, falls before this date and must not count again on top of the
      // opening balance.
      banco.dataInicio = DataCompacta(1, 2, 2026);
      contas.Conta(BANCO, banco);
      contas.Conta(CAIXA, NovaContaBancaria("CX", "Caixa", 50 * REAL));
    }
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    struct Movimento {
      LONG numero;
      WORD data;
      WORD entrada, saida;
      LONGLONG reais;
      char previsao;
    };
    // Before the bank's start date; in; out; a forecast; a transfer; after the day asked for.
    const Movimento movimentos[] = {
        {1, DataCompacta(20, 1, 2026), BANCO, 0, 7000, 'N'}, {2, DataCompacta(3, 2, 2026), BANCO, 0, 300, 'N'},
        {3, DataCompacta(4, 2, 2026), 0, BANCO, 120, 'N'},   {4, DataCompacta(5, 2, 2026), BANCO, 0, 900, 'S'},
        {5, DataCompacta(6, 2, 2026), CAIXA, BANCO, 30, 'N'}, {6, DataCompacta(11, 2, 2026), BANCO, 0, 555, 'N'},
    };
    for (const Movimento& m : movimentos) {
      tagREG_TESOURARIAPS lancamento = NovoLancamento(m.numero, m.data, 1, m.reais * REAL);
      lancamento.contaEntrada = m.entrada;
      lancamento.contaSaida = m.saida;
      lancamento.previsao = m.previsao;
      fixture.Lancamento(lancamento);
    }
  }

  // The entries the server fills for the list on the day.
  std::vector<REG_SALDO_CONTA> Saldos(const char16_t* contas, LONG quantidade, WORD data, HRESULT* resultado)
  {
    IQVZR_Tesouraria* servidor = CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
    // A negative count gives an empty vector instead of a huge size, and the raw count still goes
    // to the server, which has to refuse it.
    std::vector<REG_SALDO_CONTA> saldos(static_cast<std::size_t>(std::max<LONG>(quantidade, 0)));
    const BstrPtr lista(contas != nullptr ? SysAllocString(contas) : nullptr);
    *resultado = servidor->BuscaSaldo(data, lista.get(), quantidade, saldos.empty() ? nullptr : saldos.data());
    servidor->Release();
    return saldos;
  }

  ArmazemTemporario armazem_;
};

TEST_F(ServidorTesourariaSaldoTest, SaldoDoInicioMaisOQueEntrouEMenosOQueSaiuAteODia)
{
  HRESULT resultado = E_FAIL;
  // Account 12 ends with 1150: the 7000 before its start, the 900 forecast and the 555 of the 11th
  // stay out. The transfer of 30 leaves 12 and enters 15, giving 80 there. Three records are asked
  // for two accounts, to see the spare one.
  const std::vector<REG_SALDO_CONTA> saldos = Saldos(u"12\n15\n", 3, DataCompacta(10, 2, 2026), &resultado);
  ASSERT_EQ(resultado, S_OK);
  // The unary plus hands the macro a plain value instead of a reference to the record's field.
  EXPECT_EQ(+saldos[0].conta, BANCO);
  EXPECT_EQ(+saldos[0].saldo.int64, (1000 + 300 - 120 - 30) * REAL);
  EXPECT_EQ(+saldos[1].conta, CAIXA);
  EXPECT_EQ(+saldos[1].saldo.int64, (50 + 30) * REAL);
  EXPECT_EQ(+saldos[2].conta, 0) << "an entry past the list stays zero";
  EXPECT_EQ(+saldos[2].saldo.int64, 0);
}

TEST_F(ServidorTesourariaSaldoTest, ContaDesconhecidaTemSaldoZeroEListaVaziaNadaPreenche)
{
  HRESULT resultado = E_FAIL;
  const std::vector<REG_SALDO_CONTA> saldos = Saldos(u"99\n", 1, DataCompacta(10, 2, 2026), &resultado);
  ASSERT_EQ(resultado, S_OK);
  EXPECT_EQ(+saldos[0].conta, 99);
  EXPECT_EQ(+saldos[0].saldo.int64, 0);
  // The comma expression makes the call first and then compares the answer it stored.
  EXPECT_EQ((Saldos(u"", 0, DataCompacta(10, 2, 2026), &resultado), resultado), S_OK);
}

TEST_F(ServidorTesourariaSaldoTest, PedidoMalFormadoERecusado)
{
  struct Caso {
    const char16_t* contas;
    LONG quantidade;
    HRESULT esperado;
  };
  // The cases are a line that is not a number, an account above 65535, which a WORD cannot hold,
  // and a negative count.
  const Caso casos[] = {
      {u"12\nabc\n", 2, E_INVALIDARG},
      {u"70000\n", 1, E_INVALIDARG},
      {u"12\n", -1, E_INVALIDARG},
  };
  for (const Caso& caso : casos) {
    HRESULT resultado = S_OK;
    Saldos(caso.contas, caso.quantidade, DataCompacta(10, 2, 2026), &resultado);
    EXPECT_EQ(resultado, caso.esperado) << static_cast<int>(caso.quantidade);
  }
  // Called directly because Saldos passes a real buffer whenever the count is positive.
  IQVZR_Tesouraria* servidor = CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
  const BstrPtr lista(SysAllocString(u"12\n"));
  EXPECT_EQ(servidor->BuscaSaldo(DataCompacta(10, 2, 2026), lista.get(), 1, nullptr), E_POINTER);
  servidor->Release();
}

}  // namespace
