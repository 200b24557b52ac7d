// The bank-balance server: the statement balance of a day is the last
// statement day's on or before it, the opening balance before the first,
// and the bank record comes back completed with it; and the treasury
// entries selected by their reconciliation, for the period only.
#include "servers/saldobancario/ServidorSaldoBancario.h"

#include <gtest/gtest.h>

#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureContasBancarias.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/store/TextoCampo.h"
#include "servers/tesouraria/FiltroLancamentos.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr LONGLONG REAL = 10000;
constexpr WORD BANCO = 12;

WORD Dia(WORD dia) { return DataCompacta(dia, 3, 2026); }

class ServidorSaldoBancarioTest : public ::testing::Test {
 protected:
  ServidorSaldoBancarioTest()
  {
    FixtureContasBancarias contas(armazem_.Caminho(), "EMPRESA");
    _REG_BANCO_ps banco = NovaContaBancaria("BCO", "Banco", 1000 * REAL);
    banco.valor8.int64 = 300 * REAL;
    contas.Conta(BANCO, banco);
    contas.SaldoExtrato(BANCO, Dia(10), 1200 * REAL);
    contas.SaldoExtrato(BANCO, Dia(20), 900 * REAL);
  }
  ~ServidorSaldoBancarioTest() override { servidor_->Release(); }

  ArmazemTemporario armazem_;
  IQVSaldoBancario* servidor_ = CriaInicializado<IQVSaldoBancario>(CLSID_QVSaldoBancario, IID_IQVSaldoBancario);
};

TEST_F(ServidorSaldoBancarioTest, SaldoDoUltimoExtratoAteADataOuOSaldoInicial)
{
  const struct {
    WORD data;
    LONGLONG reais;
  } casos[] = {{Dia(9), 1000}, {Dia(10), 1200}, {Dia(19), 1200}, {Dia(20), 900}, {Dia(31), 900}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.data);
    CY saldo{};
    ASSERT_EQ(servidor_->BuscaSaldoExtrato(0, BANCO, caso.data, &saldo, nullptr), S_OK);
    EXPECT_EQ(saldo.int64, caso.reais * REAL);
  }
}

TEST_F(ServidorSaldoBancarioTest, RegistroDoBancoCompletadoComOSaldoDoDia)
{
  _REG_BANCO_ps banco{};
  ASSERT_EQ(servidor_->BuscaSaldoExtrato(0, BANCO, Dia(15), nullptr, &banco), S_OK);
  EXPECT_EQ(banco.saldo.int64, 1200 * REAL);
  EXPECT_EQ(banco.valor8.int64, 300 * REAL);
  EXPECT_EQ(TextoDoCampo(banco.nome), "Banco");

  banco.valor8.int64 = 1;
  EXPECT_EQ(servidor_->BuscaSaldoExtrato(0, 99, Dia(15), nullptr, &banco), S_FALSE);
  EXPECT_EQ(banco.valor8.int64, 0);  // zeroed, never the caller's stale bytes
  EXPECT_EQ(servidor_->BuscaSaldoExtrato(0, BANCO, Dia(15), nullptr, nullptr), E_POINTER);
}

// An entry is reconciled when a side it moves carries a reconciliation
// number; with a reconciliation asked for, the date kind bounds both ends.
TEST(ConciliacaoLancamentos, SelecionaPelaConciliacaoDentroDoPeriodo)
{
  const struct {
    const char* caso;
    WORD entrada, saida;
    LONG conciliacaoEntrada, conciliacaoSaida;
    WORD disponibilidade;
    char pedido;
    bool atende;
  } casos[] = {
      {"não conciliado, pedidos os não conciliados", 12, 0, 0, 0, Dia(10), 'N', true},
      {"entrada conciliada", 12, 0, 3, 0, Dia(10), 'N', false},
      {"saída conciliada", 0, 12, 0, 3, Dia(10), 'S', true},
      {"número num lado sem conta não conta", 0, 12, 3, 0, Dia(10), 'S', false},
      {"antes do período fica de fora", 12, 0, 0, 0, Dia(1), 'N', false},
      {"sem pedir conciliação, o período é do chamador", 12, 0, 0, 0, Dia(1), '\0', true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    REG_FILTRO_TESOURARIA filtro{};
    filtro.dataInicial = Dia(5);
    filtro.dataFinal = Dia(31);
    filtro.tipoData = 'D';
    filtro.conciliacao = caso.pedido;
    tagREG_TESOURARIAPS lancamento = NovoLancamento(1, caso.disponibilidade, 1, 10 * REAL);
    lancamento.contaEntrada = caso.entrada;
    lancamento.contaSaida = caso.saida;
    lancamento.conciliacaoEntrada = caso.conciliacaoEntrada;
    lancamento.conciliacaoSaida = caso.conciliacaoSaida;
    const std::optional<CriteriosLancamentos> criterios = LeFiltroLancamentos(filtro, "", "");
    ASSERT_TRUE(criterios);
    EXPECT_EQ(AtendeCriterios(*criterios, lancamento), caso.atende);
  }
}

}  // namespace
