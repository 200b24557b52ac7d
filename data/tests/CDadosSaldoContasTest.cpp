/*
 * Runs the bank-balance computation of CDadosSaldoContas over small, hand-checked sets of entries
 * and compares the resulting rows and movement lines. The fixture first writes a five-account plan
 * and three bank records to the data folder, then creates the plan and bank servers that read
 * them, while most tests feed entries through an in-memory treasury double. The steps have a fixed
 * order: the entries are loaded by CalculaSaldoInicial, the rows built by BuscaMovimentos and the
 * amounts placed by CalculaSaldos, with variants that keep one row per date and account. Rows and
 * lines are then read back by value. The last tests repeat the run over a generated demo company,
 * and the tests end with a leak check, so local servers sit in inner blocks that close before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AmbienteRecPagTes.h"
#include "com/BstrPtr.h"
#include "data/CDadosSaldoContas.h"
#include "framework/CInterfacePtr.h"
#include "framework/CriaInstanciaServidor.h"
#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureContasBancarias.h"
#include "servers/demo/GeradorDemo.h"
#include "com/ObjetoCom.h"
#include "servers/contasbancarias/ServidorContasBancarias.h"
#include "servers/plano/ServidorPlano.h"
#include "servers/interfaces/TesourariaSemServicos.h"
#include "servers/store/TextoCampo.h"

namespace {

// CY holds a 64-bit integer scaled by 10,000, so 7 * REAL stands for an amount of 7.0000.
constexpr LONGLONG REAL = 10000;

LONGLONG Cy(CY valor) { return valor.int64; }

// Keeps the test dates in one month, March 2026, so they can be read as plain day numbers against
// a period of days 10 to 20.
WORD Dia(WORD dia) { return DataCompacta(dia, 3, 2026); }

// A treasury server that hands over every entry it holds, whatever the
// filter, as the bank-balance computation expects from its server (it
// places the entries against the period itself).
class TesourariaDeTeste final : public ObjetoCom<TesourariaDeTeste, TesourariaSemServicos> {
 public:
  static const IID& IidInterface() { return IID_IQVZR_Tesouraria; }

  // Public so that a test can fill it directly. The pointers handed out are positions in this
  // vector, so it must not change between BuscaPonteiros and BuscaRegistros.
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  // Returned by BuscaQuantidade only. The count is written even when this is a failure, so the
  // caller has to go by the result and not by the number.
  HRESULT falhaQuantidade = S_OK;

  HRESULT Inicializa(BSTR, WORD, LONG) override { return S_OK; }
  HRESULT BuscaQuantidade(REG_FILTRO_TESOURARIA, BSTR, BSTR, LONG* quantidade) override
  {
    *quantidade = static_cast<LONG>(lancamentos.size());
    return falhaQuantidade;
  }
  HRESULT BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros) override
  {
    // The position in the vector serves as the entry's key: BuscaRegistros reads it back through
    // numero. The entry's own number plays no part here.
    for (LONG i = 0; i < quantidade; ++i)
      ponteiros[i] = REG_PONTEIRO_PS{0, i};
    return S_OK;
  }
  HRESULT BuscaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, tagREG_TESOURARIAPS* saida) override
  {
    // The pointers may come in blocks or in another order, since each one is looked up by itself.
    // at() throws on a position outside the vector instead of reading past its end.
    for (LONG i = 0; i < quantidade; ++i)
      saida[i] = lancamentos.at(static_cast<std::size_t>(LONG{ponteiros[i].numero}));
    return S_OK;
  }
};

// Stands in for the source of the user's enabled branches. The set and the result are fixed at
// construction, and the set is copied out even when the result is a failure, which lets a test
// check that the result decides.
class FiliaisDeTeste : public LeitorFiliaisAtivas {
 public:
  explicit FiliaisDeTeste(const std::vector<WORD>& ativas, HRESULT resultado = S_OK) : resultado_(resultado)
  {
    // The array is indexed by the branch number itself, so a number given here must lie inside it.
    // Branches not named stay 0, that is, not enabled.
    for (const WORD filial : ativas)
      filiais_.ativa[filial] = 1;
  }
  HRESULT LeFiliaisAtivas(FILIAIS_ATIVAS& filiais) const override
  {
    filiais = filiais_;
    return resultado_;
  }

 private:
  FILIAIS_ATIVAS filiais_{};
  HRESULT resultado_;
};

// An account of the plan that the bank list (mask 3, "TAS") takes, with
// its parent at offset 4.
_RegContaPS ContaBancaria(LONG numero, LONG superior, std::string_view classificacao, std::string_view nome,
                          BYTE tipo)
{
  _RegContaPS conta = NovaConta(numero, classificacao, nome, tipo);
  // Comes back as contaSuperior in the balance row: account 11 is stored with 2 and its row must
  // report 2. Account 1 stores 0, as it has no parent.
  conta.numeroReferencia = superior;
  conta.flags[0] = 'S';
  return conta;
}

tagREG_TESOURARIAPS Lancamento(WORD entrada, WORD saida, WORD data, LONGLONG valor)
{
  // The counter is shared by the whole test run, so the numbers a test gets depend on which tests
  // ran before it. Compare with the number held in the entry, never with a literal. Inside a
  // braced list the calls run left to right, so numbers rise in list order.
  static LONG numero = 0;
  tagREG_TESOURARIAPS lancamento = NovoLancamento(++numero, data, 1, valor);
  lancamento.contaEntrada = entrada;
  lancamento.contaSaida = saida;
  return lancamento;
}

// Builds the common data before a test body runs. A test that needs other data writes an account
// or bank record again under the same number and then computes again, because BuscaMovimentos
// reads the accounts anew.
class CDadosSaldoContasTest : public AmbienteRecPagTes {
 protected:
  CDadosSaldoContasTest()
  {
    // 1 'T' ─ 2 'S' ─ 11, 12 (analytic); 5 'T' under 1.
    GravaCadastro({ContaBancaria(1, 0, "1", "ATIVO", CONTA_TOTALIZADORA),
                   ContaBancaria(2, 1, "1.1", "DISPONIVEL", CONTA_SINTETICA),
                   ContaBancaria(5, 1, "1.5", "OUTROS", CONTA_TOTALIZADORA),
                   ContaBancaria(11, 2, "1.1.01", "Caixa", CONTA_ANALITICA),
                   ContaBancaria(12, 2, "1.1.02", "Banco", CONTA_ANALITICA)});
    {
      // The inner block ends the bank fixture's life before the servers are created below.
      // Accounts 1 and 2 get no bank record, so their own bank balance is zero and what they show
      // after MontaLista comes from below them. Account 5 has one although it is a totalling
      // account.
      FixtureContasBancarias bancos(Caminho(), kEmpresa);
      bancos.Conta(5, NovaContaBancaria("005", "Outros", 7 * REAL));
      _REG_BANCO_ps caixa = NovaContaBancaria("CX-01", "Caixa Geral", 1000 * REAL);
      // These two amounts reappear in the balance row as valor20 and valor28. They differ so that
      // a swap of the two would show.
      caixa.valor8.int64 = 3 * REAL;
      caixa.valor16.int64 = 4 * REAL;
      PoeTexto(caixa.agencia, "0001");
      bancos.Conta(11, caixa);
      bancos.Conta(12, NovaContaBancaria("BC-01", "Banco Movimento", 500 * REAL));
    }
    // Zeroed first, so the fields not set here are zero. The memcpy takes its size from kEmpresa,
    // which therefore has to stay an array: with a pointer, sizeof would give the pointer's size.
    REG_INICIALIZA_PS sessao{};
    std::memcpy(sessao.empresa, kEmpresa, sizeof kEmpresa);
    sessao.tipo = PLANO_CONTABIL;
    EXPECT_EQ(plano_.CreateInstance(CLSID_QVPQ_Plano, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), S_OK);
    EXPECT_EQ(plano_->Inicializa(sessao), S_OK);
    EXPECT_EQ(bancos_.CreateInstance(CLSID_QVContasBancarias, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), S_OK);
    EXPECT_EQ(bancos_->Inicializa(sessao), S_OK);
    // Comes after both Inicializa calls, so the object receives servers that are already open on
    // the company.
    dados_.Inicializa(kEmpresa, 1, 0, bancos_, tesouraria_, plano_);
    // The period most tests share. Days 5, 15 and 25 then lie before, in and after it. 'D' places
    // an entry by its availability date, 'V' by its due date and 'E' by its entry date.
    filtro_.dataInicial = Dia(10);
    filtro_.dataFinal = Dia(20);
    filtro_.tipoData = 'D';
  }
  // No smart pointer holds the treasury double, so the reference that came with new is given back
  // by hand.
  ~CDadosSaldoContasTest() override { tesouraria_->Release(); }

  // Storing an account whose number is already there replaces it: tests that write 11 and 12 again
  // still get five rows.
  void GravaCadastro(std::initializer_list<_RegContaPS> contas)
  {
    FixtureCadastro cadastro(Caminho(), kEmpresa);
    for (const _RegContaPS& conta : contas)
      cadastro.Conta(PLANO_CONTABIL, conta);
  }
  // A std::string cannot be built from a null pointer, so the variable must already be set when
  // the fixture's constructor first asks for the path.
  std::string Caminho() const { return std::getenv("TRAVESSOL_DADOS"); }

  // CalculaSaldoInicial, BuscaMovimentos and CalculaSaldos over the entries.
  BYTE Calcula(std::vector<tagREG_TESOURARIAPS> lancamentos, std::string_view contas = {})
  {
    // The entries must be in place before CalculaSaldoInicial, the step that asks the treasury
    // server for them. The later steps work on what it loaded.
    tesouraria_->lancamentos = std::move(lancamentos);
    // An empty list is passed as a null BSTR, which selects the whole set of accounts. BstrPtr
    // keeps the string alive until the three steps are done.
    const BstrPtr lista(contas.empty() ? nullptr : NovoBstr(contas));
    EXPECT_EQ(dados_.CalculaSaldoInicial(filtro_, lista.get(), nullptr), S_OK);
    EXPECT_EQ(dados_.BuscaMovimentos(FALSE), S_OK);
    // Set to 1 when some entry available on or after the start of the period belongs to no row.
    BYTE fora = 0;
    EXPECT_EQ(dados_.CalculaSaldos(&fora), S_OK);
    return fora;
  }
  REG_BANCOS_SALDO Linha(WORD conta) const
  {
    // Starts from zeros, so asking for an account without a row cannot show leftover values.
    REG_BANCOS_SALDO linha{};
    dados_.LeSaldoConta(&linha, conta);
    return linha;
  }
  std::vector<tagREG_TESOURARIAPS> Itens() const
  {
    // CopiaItens gets no size, so the buffer has to be sized from GetNumeroItens first, with no
    // computation in between.
    std::vector<tagREG_TESOURARIAPS> itens(static_cast<std::size_t>(dados_.GetNumeroItens()));
    EXPECT_EQ(dados_.CopiaItens(itens.data()), S_OK);
    return itens;
  }
  std::vector<REG_BANCOS_SALDO> Ordenadas() const
  {
    // Same rule as for the lines: OrdenaContas fills one element per row, and the caller provides
    // the room.
    std::vector<REG_BANCOS_SALDO> linhas(dados_.GetNumeroContas());
    EXPECT_EQ(dados_.OrdenaContas(linhas.data()), S_OK);
    return linhas;
  }

  CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano> plano_;
  CInterfacePtr<IQVContasBancarias, IID_IQVContasBancarias> bancos_;
  // Kept under its concrete type so that tests can reach lancamentos and falhaQuantidade, which
  // the interface does not offer.
  TesourariaDeTeste* const tesouraria_ = new TesourariaDeTeste;
  REG_FILTRO_TESOURARIA filtro_{};
  // Declared last, so it is destroyed first, while the plan and bank pointers above still hold
  // their servers.
  CDadosSaldoContas dados_;
};

// With nothing to move, the balance brought forward equals the bank balance, here 1000. The row
// joins two sources: code, name and branch office from the bank record, and codigoPlano,
// nomePlano, type and parent from the plan.
TEST_F(CDadosSaldoContasTest, PeriodoSemLancamentosDeixaSoOsValoresDoBanco)
{
  EXPECT_EQ(Calcula({}), 0);
  EXPECT_EQ(dados_.GetNumeroContas(), 5);
  EXPECT_EQ(dados_.GetNumeroItens(), 0);
  const REG_BANCOS_SALDO caixa = Linha(11);
  EXPECT_EQ(Cy(caixa.saldoBanco), 1000 * REAL);
  EXPECT_EQ(Cy(caixa.saldoAnterior), 1000 * REAL);
  EXPECT_EQ(Cy(caixa.valor20), 3 * REAL);
  EXPECT_EQ(Cy(caixa.valor28), 4 * REAL);
  EXPECT_EQ(Cy(caixa.entradas), 0);
  EXPECT_EQ(TextoDoCampo(caixa.codigo), "CX-01");
  EXPECT_EQ(TextoDoCampo(caixa.nome), "Caixa Geral");
  EXPECT_EQ(TextoDoCampo(caixa.agencia), "0001");
  EXPECT_EQ(TextoDoCampo(caixa.codigoPlano), "1.1.01");
  EXPECT_EQ(TextoDoCampo(caixa.nomePlano), "Caixa");
  EXPECT_EQ(caixa.tipo, CONTA_ANALITICA);
  EXPECT_EQ(LONG{caixa.contaSuperior}, 2);
  EXPECT_EQ(Cy(Linha(99).saldoBanco), 0);  // no row: a zero row
  ExpectSemVazamentos();
}

// Side 1 (11) receives, side 2 (12) pays out; the markers decide the marker
// totals.
TEST_F(CDadosSaldoContasTest, LancamentoMoveAsContasConformeOPeriodo)
{
  // Expected figures, named by the account they belong to. The "desde" pair counts from the start
  // of the period with no upper end, so an entry after the period still appears there. The
  // "antesMarc" pair takes entries before the period whose marker is 0, and the "ateFim" pair
  // takes those up to the end of the period whose marker is 0.
  struct Caso {
    const char* nome;
    WORD data;
    LONG marcador1;
    LONGLONG anterior11, anterior12, entradas11, saidas12, desde11, desde12, antesMarc11, antesMarc12, ateFim11,
        ateFim12;
  };
  constexpr LONGLONG A = 100 * REAL;
  const WORD antes = Dia(5), no = Dia(15), depois = Dia(25);
  const Caso casos[] = {
      {"antes", antes, 0, 1000 * REAL + A, 500 * REAL - A, 0, 0, 0, 0, A, A, A, A},
      {"antes, marcador 1 posto", antes, 1, 1000 * REAL + A, 500 * REAL - A, 0, 0, 0, 0, 0, A, 0, A},
      {"no periodo", no, 0, 1000 * REAL, 500 * REAL, A, A, A, A, 0, 0, A, A},
      {"no periodo, marcador 1 posto", no, 7, 1000 * REAL, 500 * REAL, A, A, A, A, 0, 0, 0, A},
      {"depois", depois, 0, 1000 * REAL, 500 * REAL, 0, 0, A, A, 0, 0, 0, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    tagREG_TESOURARIAPS lancamento = Lancamento(11, 12, caso.data, A);
    // Only side 1 carries the marker, so only account 11 loses the marker totals while account 12
    // keeps them. The values 1 and 7 both work, as the test is for nonzero. The marker never
    // touches the balance, the inflow or the outflow.
    PoeCampo<LONG>(&lancamento, CampoLancamentoSaldo::MARCADOR_LADO_1, caso.marcador1);
    EXPECT_EQ(Calcula({lancamento}), 0);
    const REG_BANCOS_SALDO l11 = Linha(11), l12 = Linha(12);
    EXPECT_EQ(Cy(l11.saldoAnterior), caso.anterior11);
    EXPECT_EQ(Cy(l12.saldoAnterior), caso.anterior12);
    EXPECT_EQ(Cy(l11.entradas), caso.entradas11);
    EXPECT_EQ(Cy(l12.saidas), caso.saidas12);
    EXPECT_EQ(Cy(l11.saidas), 0);
    EXPECT_EQ(Cy(l12.entradas), 0);
    EXPECT_EQ(Cy(l11.entradasDesde), caso.desde11);
    EXPECT_EQ(Cy(l12.saidasDesde), caso.desde12);
    EXPECT_EQ(Cy(l11.entradasAntesMarcador), caso.antesMarc11);
    EXPECT_EQ(Cy(l12.saidasAntesMarcador), caso.antesMarc12);
    EXPECT_EQ(Cy(l11.entradasAteFimMarcador), caso.ateFim11);
    EXPECT_EQ(Cy(l12.saidasAteFimMarcador), caso.ateFim12);
    // An entry in the period gives two lines, one for 11 and one for 12. Before or after the
    // period it gives none, even where it moves a total.
    EXPECT_EQ(Itens().size(), caso.data == no ? 2u : 0u);
  }
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, LancamentoNoPeriodoViraUmaLinhaPorLado)
{
  // The two dates differ so that the lines can be told apart. Side 1's line keeps the entry date,
  // day 14, and has a zero due date; side 2's keeps the due date, day 16, and has a zero entry
  // date. The one-sided entry adds a single line, which makes three.
  tagREG_TESOURARIAPS dosDois = Lancamento(11, 12, Dia(15), 10 * REAL);
  dosDois.dataVencimento = Dia(16);
  dosDois.dataLancamento = Dia(14);
  const tagREG_TESOURARIAPS semSaida = Lancamento(11, 0, Dia(12), 20 * REAL);
  Calcula({dosDois, semSaida});
  const std::vector<tagREG_TESOURARIAPS> itens = Itens();
  ASSERT_EQ(itens.size(), 3u);
  EXPECT_EQ(WORD{itens[0].contaEntrada}, 11);
  EXPECT_EQ(WORD{itens[0].dataVencimento}, 0);
  EXPECT_EQ(WORD{itens[0].dataLancamento}, Dia(14));
  EXPECT_EQ(WORD{itens[1].dataLancamento}, 0);
  EXPECT_EQ(WORD{itens[1].dataVencimento}, Dia(16));
  EXPECT_EQ(std::memcmp(&itens[2], &semSaida, sizeof semSaida), 0);  // a plain copy

  // With only account 11 selected, account 12 has no row, so side 2 produces no line.
  Calcula({dosDois}, "11\n");
  ASSERT_EQ(Itens().size(), 1u);
  EXPECT_EQ(WORD{Itens()[0].dataVencimento}, 0);  // side 1 only
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, SituacaoDiferenteDeNNaoMoveSaldosMasViraLinhas)
{
  tagREG_TESOURARIAPS previsto = Lancamento(11, 12, Dia(15), 10 * REAL);
  // Any entry with this value still yields its two lines, so the number of lines says nothing
  // about whether the balances moved.
  previsto.previsao = 'S';
  Calcula({previsto});
  EXPECT_EQ(Cy(Linha(11).entradas), 0);
  EXPECT_EQ(Cy(Linha(12).saidas), 0);
  EXPECT_EQ(Itens().size(), 2u);
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, TransacaoPorFilialContaSoNasFiliaisDoUsuario)
{
  // The object is handed the address of this local reader, so the reader has to outlive the
  // computations that use it.
  const FiliaisDeTeste filiais({2});
  dados_.SetLeitorFiliais(&filiais);
  tagREG_TESOURARIAPS lancamento = Lancamento(11, 12, Dia(15), 10 * REAL);
  // This transaction kind makes each side answer to its own branch. Side 1 is on branch 1, so
  // account 11 receives nothing, while side 2 is on branch 2, so account 12 pays out 10 and gives
  // the only line.
  lancamento.transacao = TRANSACAO_POR_FILIAL;
  lancamento.filial = 1;       // side 1: not enabled
  lancamento.filialSaida = 2;  // side 2: enabled
  Calcula({lancamento});
  EXPECT_EQ(Cy(Linha(11).entradas), 0);
  EXPECT_EQ(Cy(Linha(12).saidas), 10 * REAL);
  const std::vector<tagREG_TESOURARIAPS> itens = Itens();
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(WORD{itens[0].dataLancamento}, 0);  // the side-2 line
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, LancamentoSemContaDasLinhasAvisaQuandoNaoEAnterior)
{
  struct Caso {
    const char* nome;
    WORD data;
    BYTE fora;
  };
  // Accounts 40 and 41 are not in the plan, so no case gives a line. The warning depends on the
  // date: 1 in the period and after it, 0 before it.
  for (const Caso& caso : {Caso{"no periodo", Dia(15), 1}, Caso{"depois", Dia(25), 1}, Caso{"antes", Dia(5), 0}}) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Calcula({Lancamento(40, 41, caso.data, 10 * REAL)}), caso.fora);
    EXPECT_EQ(dados_.GetNumeroItens(), 0);
  }
  ExpectSemVazamentos();
}

// Account 11 starts on day 16, so the entry of day 15 belongs to no row: it
// is marked 'X' and zeroed. Once the account starts earlier the same entry
// counts, with its amount gone.
TEST_F(CDadosSaldoContasTest, LancamentoSemContaDasLinhasEMarcadoEZerado)
{
  // Writes bank record 11 again with another start date. The fixture lives only inside the lambda,
  // so it is gone before the next computation. A start of 0 sets no lower limit.
  const auto caixaDesde = [this](WORD inicio) {
    FixtureContasBancarias bancos(Caminho(), kEmpresa);
    _REG_BANCO_ps caixa = NovaContaBancaria("CX-01", "Caixa Geral", 1000 * REAL);
    caixa.dataInicio = inicio;
    bancos.Conta(11, caixa);
  };
  caixaDesde(Dia(16));
  EXPECT_EQ(Calcula({Lancamento(11, 0, Dia(15), 10 * REAL)}), 1);
  caixaDesde(0);
  // Calcula is not used here because it would load a fresh copy of the entry. Only the accounts
  // are read again, so CalculaSaldos meets the entry already held, with the mark and zero amount
  // left by the first run.
  ASSERT_EQ(dados_.BuscaMovimentos(FALSE), S_OK);
  BYTE fora = 0;
  ASSERT_EQ(dados_.CalculaSaldos(&fora), S_OK);
  // Account 11 now takes the entry, so it has a row and raises no warning, although its amount
  // adds nothing.
  EXPECT_EQ(fora, 0);
  EXPECT_EQ(Cy(Linha(11).entradas), 0);
  const std::vector<tagREG_TESOURARIAPS> itens = Itens();
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(Cy(itens[0].valor), 0);
  EXPECT_EQ(LeCampo<BYTE>(&itens[0], CampoLancamentoSaldo::FORA_DAS_CONTAS), MARCA_FORA_DAS_CONTAS);
  ExpectSemVazamentos();
}

// Account 11 starts on day 12: an entry available earlier does not count
// for it, and with no other side it belongs to no row.
TEST_F(CDadosSaldoContasTest, LancamentoAntesDoInicioDaContaNaoConta)
{
  {
    FixtureContasBancarias bancos(Caminho(), kEmpresa);
    _REG_BANCO_ps caixa = NovaContaBancaria("CX-01", "Caixa Geral", 1000 * REAL);
    caixa.dataInicio = Dia(12);
    bancos.Conta(11, caixa);
  }
  // Day 11 is in the period but before account 11 starts. The first entry still has account 12 on
  // side 2, which pays out 10, so it has a row. The second has no other side, and it alone sets
  // the result to 1.
  EXPECT_EQ(Calcula({Lancamento(11, 12, Dia(11), 10 * REAL), Lancamento(11, 0, Dia(11), 5 * REAL)}), 1);
  EXPECT_EQ(Cy(Linha(11).entradas), 0);
  EXPECT_EQ(Cy(Linha(12).saidas), 10 * REAL);
  ExpectSemVazamentos();
}

// Both sides on one account used to keep only side 2's change (each side
// updated its own copy of the row).
TEST_F(CDadosSaldoContasTest, LancamentoComOsDoisLadosNaMesmaContaGuardaOsDois)
{
  // The entry of day 15 must add 10 to both inflow and outflow of the same row. The one of day 5
  // adds 3 to the balance brought forward and takes 3 away, leaving 1000, while both marker totals
  // still show 3.
  Calcula({Lancamento(11, 11, Dia(15), 10 * REAL), Lancamento(11, 11, Dia(5), 3 * REAL)});
  const REG_BANCOS_SALDO caixa = Linha(11);
  EXPECT_EQ(Cy(caixa.entradas), 10 * REAL);
  EXPECT_EQ(Cy(caixa.saidas), 10 * REAL);
  EXPECT_EQ(Cy(caixa.saldoAnterior), 1000 * REAL);  // +3 and -3
  EXPECT_EQ(Cy(caixa.entradasAntesMarcador), 3 * REAL);
  EXPECT_EQ(Cy(caixa.saidasAntesMarcador), 3 * REAL);
  ExpectSemVazamentos();
}

// A last number without a line feed used to be dropped.
TEST_F(CDadosSaldoContasTest, ListaDeContasSelecionaAsContasLidas)
{
  struct Caso {
    const char* lista;
    std::vector<WORD> contas;
  };
  // Numbers are separated by line feeds, and the order in the list does not matter. An empty line
  // ends the reading, so "12\n\n11\n" selects 12 alone. An empty list means no selection and gives
  // the five accounts.
  const Caso casos[] = {
      {"12\n11\n", {11, 12}},
      {"12\n11", {11, 12}},
      {"12", {12}},
      {"12\n\n11\n", {12}},
      {"", {1, 2, 5, 11, 12}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.lista);
    Calcula({}, caso.lista);
    std::vector<WORD> contas;
    for (const REG_BANCOS_SALDO& linha : Ordenadas())
      contas.push_back(linha.conta);
    // OrdenaContas orders by plan code and name, so the numbers are sorted here to compare the
    // selection alone.
    std::ranges::sort(contas);
    EXPECT_EQ(contas, caso.contas);
  }
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, MontaListaSomaOsFilhosNaArvore)
{
  // One entry lies in the period, one before it and one after it, so several of the summed fields
  // are nonzero and a field left out of the climb would show.
  Calcula({Lancamento(11, 12, Dia(15), 10 * REAL), Lancamento(12, 5, Dia(5), 2 * REAL),
           Lancamento(11, 12, Dia(25), 1 * REAL)});
  // Copies taken now, because MontaLista adds the children into the same rows that Linha reads.
  const REG_BANCOS_SALDO antes1 = Linha(1), antes2 = Linha(2), antes11 = Linha(11), antes12 = Linha(12),
                         antes5 = Linha(5);
  EXPECT_EQ(dados_.MontaLista(), S_OK);
  const REG_BANCOS_SALDO depois1 = Linha(1), depois2 = Linha(2);
  for (const std::size_t campo : VALORES_SOMADOS_NA_ARVORE) {
    SCOPED_TRACE(campo);
    // The list holds byte offsets into the row, so one comparison serves the different amount
    // fields.
    const auto valor = [campo](const REG_BANCOS_SALDO& linha) { return LeCampo<CY>(&linha, campo).int64; };
    EXPECT_EQ(valor(depois2), valor(antes2) + valor(antes11) + valor(antes12));
    // 2 ('S') one level up, 11 and 12 up every level; 5 ('T') never.
    EXPECT_EQ(valor(depois1), valor(antes1) + valor(antes2) + valor(antes11) + valor(antes12));
    EXPECT_EQ(valor(Linha(5)), valor(antes5));
  }
  // 1000 from account 11 plus 500 from account 12. The 7 of account 5 is missing, because a
  // totalling account does not pass its amounts up.
  EXPECT_EQ(Cy(depois1.saldoBanco), 1500 * REAL);
  ExpectSemVazamentos();
}

// An account whose parent number is its own used to climb for ever.
TEST_F(CDadosSaldoContasTest, MontaListaParaNaContaQueESuaPropriaSuperior)
{
  // Both accounts name themselves as parent. Account 12 therefore no longer reaches account 2,
  // which gets only the 1000 of account 11, and account 12 stays at its own 500.
  GravaCadastro({ContaBancaria(12, 12, "1.1.02", "Banco", CONTA_ANALITICA),
                 ContaBancaria(2, 2, "1.1", "DISPONIVEL", CONTA_SINTETICA)});
  Calcula({});
  EXPECT_EQ(dados_.MontaLista(), S_OK);
  EXPECT_EQ(Cy(Linha(12).saldoBanco), 500 * REAL);
  EXPECT_EQ(Cy(Linha(2).saldoBanco), 1000 * REAL);  // 11 only; 2 not added to itself
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, OrdenaContasPorCodigoEDepoisPorNome)
{
  // The two accounts share one code, so only the name can order them. The names are chosen to put
  // 12 before 11, against the order of their numbers.
  GravaCadastro({ContaBancaria(11, 2, "1.1.02", "Ágil", CONTA_ANALITICA),
                 ContaBancaria(12, 2, "1.1.02", "Zeta", CONTA_ANALITICA)});
  Calcula({});
  std::vector<WORD> ordem;
  for (const REG_BANCOS_SALDO& linha : Ordenadas())
    ordem.push_back(linha.conta);
  // "Zeta" before "Ágil" (0xC1 as an unsigned byte); then the codes.
  EXPECT_EQ(ordem, (std::vector<WORD>{1, 2, 12, 11, 5}));
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, ContaForaDoCalculoSoEntraQuandoPedida)
{
  {
    FixtureContasBancarias bancos(Caminho(), kEmpresa);
    _REG_BANCO_ps banco = NovaContaBancaria("BC-01", "Banco Movimento", 500 * REAL);
    banco.foraDoCalculo = 1;
    bancos.Conta(12, banco);
  }
  Calcula({});
  EXPECT_EQ(dados_.GetNumeroContas(), 4);
  // BuscaMovimentos builds the rows anew instead of adding to them: the count goes from 4 to 5,
  // not to 9.
  EXPECT_EQ(dados_.BuscaMovimentos(TRUE), S_OK);
  EXPECT_EQ(dados_.GetNumeroContas(), 5);
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, SaldoAnteriorSoComFilialDoBancoHabilitada)
{
  {
    FixtureContasBancarias bancos(Caminho(), kEmpresa);
    _REG_BANCO_ps banco = NovaContaBancaria("BC-01", "Banco Movimento", 500 * REAL);
    banco.valor8.int64 = 8 * REAL;
    // Ties the bank account to two branches. One enabled branch among them is enough, as the case
    // with branch 4 shows.
    const WORD filiais[] = {3, 4};
    bancos.Conta(12, banco, filiais);
  }
  struct Caso {
    std::vector<WORD> ativas;
    LONGLONG anterior, valor20;
  };
  // With only branch 1 enabled, the balance brought forward and valor20 drop to zero, yet
  // saldoBanco keeps its 500. The reader lives for one pass of the loop, so it is set again in the
  // next.
  for (const Caso& caso : {Caso{{1}, 0, 0}, Caso{{4}, 500 * REAL, 8 * REAL}}) {
    const FiliaisDeTeste filiais(caso.ativas);
    dados_.SetLeitorFiliais(&filiais);
    Calcula({});
    EXPECT_EQ(Cy(Linha(12).saldoAnterior), caso.anterior);
    EXPECT_EQ(Cy(Linha(12).valor20), caso.valor20);
    EXPECT_EQ(Cy(Linha(12).saldoBanco), 500 * REAL);
  }
  ExpectSemVazamentos();
}

// Each failing call ends the step with its result; what was built stays,
// and no list block or branch array is left behind.
TEST_F(CDadosSaldoContasTest, FalhasDosServidoresVoltamESemVazamentos)
{
  Calcula({Lancamento(11, 12, Dia(15), 10 * REAL)});
  struct Caso {
    std::string_view servidor;
    const char* metodo;
  };
  for (const Caso& caso : {Caso{SERVIDOR_PLANO, "BuscaListaContas"}, Caso{SERVIDOR_PLANO, "Le"},
                           Caso{SERVIDOR_CONTAS_BANCARIAS, "LeOpcao"}}) {
    SCOPED_TRACE(caso.metodo);
    // Arms one failing server method per pass. BuscaMovimentos has to hand the same E_FAIL back,
    // whichever of its calls failed.
    Regras()->FalhaNaChamada(caso.servidor, caso.metodo, E_FAIL, 1);
    EXPECT_EQ(dados_.BuscaMovimentos(FALSE), E_FAIL);
  }
  // The set names a branch, but the result is a failure, and the result must win. This comes after
  // the loop because a failing reader would hide which server call had failed.
  const FiliaisDeTeste semUsuario({1}, E_FAIL);
  dados_.SetLeitorFiliais(&semUsuario);
  EXPECT_EQ(dados_.BuscaMovimentos(FALSE), E_FAIL);

  // A treasury failure surfaces one step earlier, in CalculaSaldoInicial, which is where the
  // entries are counted.
  tesouraria_->falhaQuantidade = E_FAIL;
  EXPECT_EQ(dados_.CalculaSaldoInicial(filtro_, nullptr, nullptr), E_FAIL);
  ExpectSemVazamentos();
}

// The plan's list block is freed when an account read fails mid-list (it
// used to be left allocated).
TEST_F(CDadosSaldoContasTest, BuscaMovimentosQueFalhaNoMeioLiberaALista)
{
  // Armed before CalculaSaldoInicial, which must still succeed, so the failure strikes only when
  // BuscaMovimentos reads the bank records of the listed accounts.
  Regras()->FalhaNaChamada(SERVIDOR_CONTAS_BANCARIAS, "LeOpcao", E_FAIL, 1);
  tesouraria_->lancamentos.clear();
  EXPECT_EQ(dados_.CalculaSaldoInicial(filtro_, nullptr, nullptr), S_OK);
  EXPECT_EQ(dados_.BuscaMovimentos(FALSE), E_FAIL);
  ExpectSemVazamentos();
}

TEST_F(CDadosSaldoContasTest, SaldosPorDataUmaLinhaPorDiaEConta)
{
  tesouraria_->lancamentos = {Lancamento(11, 12, Dia(10), 10 * REAL), Lancamento(12, 11, Dia(12), 4 * REAL),
                              Lancamento(40, 41, Dia(11), 1 * REAL)};
  // The dates are chosen before the three steps run. Two dates and five accounts make the ten rows
  // expected below.
  dados_.Datas() = {Dia(10), Dia(12)};
  ASSERT_EQ(dados_.CalculaSaldoInicial(filtro_, nullptr, nullptr), S_OK);
  ASSERT_EQ(dados_.BuscaMovimentosDatas(FALSE), S_OK);
  BYTE fora = 0;
  ASSERT_EQ(dados_.CalculaSaldosPorData(&fora), S_OK);
  // The entry between accounts 40 and 41 lies on day 11, which is not one of the two dates, and
  // still raises the warning.
  EXPECT_EQ(fora, 1);
  ASSERT_EQ(dados_.GetNumeroLinhasDatas(), 10);
  std::vector<REG_BANCOS_SALDO> linhas(10);
  ASSERT_EQ(dados_.OrdenaContasPorData(linhas.data()), S_OK);
  // Groups by code (1, 1.1, 1.1.01, 1.1.02, 1.5), each by date.
  const WORD contas[] = {1, 1, 2, 2, 11, 11, 12, 12, 5, 5};
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    EXPECT_EQ(WORD{linhas[i].conta}, contas[i]);
    EXPECT_EQ(WORD{linhas[i].data}, i % 2 == 0 ? Dia(10) : Dia(12));
  }
  // Rows 4 and 5 are account 11 on days 10 and 12, after two rows each for accounts 1 and 2. The
  // 10 received on day 10 is inflow in the first row and already part of the balance brought
  // forward in the second: 1000 + 10 = 1010.
  const REG_BANCOS_SALDO& caixa10 = linhas[4];
  const REG_BANCOS_SALDO& caixa12 = linhas[5];
  EXPECT_EQ(Cy(caixa10.entradas), 10 * REAL);
  EXPECT_EQ(Cy(caixa10.saidasDesde), 4 * REAL);   // after that day
  EXPECT_EQ(Cy(caixa12.saldoAnterior), 1010 * REAL);
  EXPECT_EQ(Cy(caixa12.saidas), 4 * REAL);
  // Lines against the last date only: the entry of day 12, both sides.
  const std::vector<tagREG_TESOURARIAPS> itens = Itens();
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(LONG{itens[0].numero}, LONG{tesouraria_->lancamentos[1].numero});
  ExpectSemVazamentos();
}

// Over the treasury stand-in itself: the count must hand over what lies
// before the period by the filter's date kind, or the balance brought
// forward never moves from the bank figure.
TEST_F(CDadosSaldoContasTest, SaldoAnteriorPeloServidorDeTesourariaMoveComLancamentoAnterior)
{
  {
    // Uses the treasury server itself, which applies the filter, in place of the double that
    // ignores it. The second CDadosSaldoContas is declared after this pointer and so is destroyed
    // before it.
    CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> tesouraria;
    ASSERT_EQ(tesouraria.CreateInstance(CLSID_QVZR_Tesouraria, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), S_OK);
    const BstrPtr empresa(NovoBstr(kEmpresa));
    ASSERT_EQ(tesouraria->Inicializa(empresa.get(), 1, 0), S_OK);
    CDadosSaldoContas dados;
    dados.Inicializa(kEmpresa, 1, 0, bancos_, tesouraria, plano_);
    // Runs the three steps for one date kind on a copy of the filter, so the fixture's own stays
    // as it was. It returns the row of account 11; account 12 can still be read from dados until
    // the next run.
    const auto caixa = [&](char tipoData) {
      REG_FILTRO_TESOURARIA filtro = filtro_;
      filtro.tipoData = tipoData;
      EXPECT_EQ(dados.CalculaSaldoInicial(filtro, nullptr, nullptr), S_OK);
      EXPECT_EQ(dados.BuscaMovimentos(FALSE), S_OK);
      BYTE fora = 0;
      EXPECT_EQ(dados.CalculaSaldos(&fora), S_OK);
      REG_BANCOS_SALDO linha{};
      dados.LeSaldoConta(&linha, 11);
      return linha;
    };

    // An entry inside the period must leave the balance brought forward at the bank's 1000.
    Grava([](Fixture& f) { f.Lancamento(Lancamento(11, 12, Dia(15), 10 * REAL)); });
    EXPECT_EQ(Cy(caixa('D').saldoAnterior), 1000 * REAL);

    // Before the period by every date; then before it by the entry date only.
    Grava([](Fixture& f) {
      tagREG_TESOURARIAPS anterior = Lancamento(11, 12, Dia(5), 100 * REAL);
      anterior.dataVencimento = Dia(6);
      anterior.dataDisponibilidade = Dia(7);
      f.Lancamento(anterior);
      tagREG_TESOURARIAPS soPeloLancamento = Lancamento(11, 12, Dia(8), 1 * REAL);
      soPeloLancamento.dataVencimento = Dia(12);
      soPeloLancamento.dataDisponibilidade = Dia(12);
      f.Lancamento(soPeloLancamento);
    });
    struct Caso {
      char tipoData;
      LONGLONG anterior11, anterior12, entradas11;
    };
    // Amounts are in whole units. The entry of 100 lies before day 10 by its three dates, the
    // entry of 1 only by its entry date, day 8. For 'D' and 'V' account 11 brings forward 1000 +
    // 100 and receives 10 + 1; for 'E' it brings forward 1000 + 100 + 1 and receives 10. Account
    // 12 mirrors this with 500 - 100 = 400 or 500 - 101 = 399.
    for (const Caso& caso : {Caso{'D', 1100, 400, 11}, Caso{'V', 1100, 400, 11}, Caso{'E', 1101, 399, 10}}) {
      SCOPED_TRACE(caso.tipoData);
      const REG_BANCOS_SALDO linha = caixa(caso.tipoData);
      EXPECT_EQ(Cy(linha.saldoAnterior), caso.anterior11 * REAL);
      EXPECT_EQ(Cy(linha.entradas), caso.entradas11 * REAL);
      REG_BANCOS_SALDO banco{};
      dados.LeSaldoConta(&banco, 12);
      EXPECT_EQ(Cy(banco.saldoAnterior), caso.anterior12 * REAL);
    }
  }
  ExpectSemVazamentos();
}

// The same per-date rows as one group per account: each group by date, the
// groups by code text and name; groups already in the array stay and are
// sorted with the rest.
TEST_F(CDadosSaldoContasTest, SaldosAgrupadosPorConta)
{
  tesouraria_->lancamentos = {Lancamento(11, 12, Dia(10), 10 * REAL), Lancamento(12, 11, Dia(12), 4 * REAL)};
  // Given in descending order on purpose: the groups must still come out with day 10 before day
  // 12.
  dados_.SetDatas({Dia(12), Dia(10)});
  ASSERT_EQ(dados_.CalculaSaldoInicial(filtro_, nullptr, nullptr), S_OK);
  ASSERT_EQ(dados_.BuscaMovimentosDatas(FALSE), S_OK);
  BYTE fora = 0;
  ASSERT_EQ(dados_.CalculaSaldosPorData(&fora), S_OK);
  // One group is there beforehand. Its code "9" sorts after 1.5, so it must move from first to
  // last place when the five new groups join it.
  std::vector<CDadosSaldoContas::GrupoSaldos> grupos(1);
  REG_BANCOS_SALDO existente{};
  std::strcpy(existente.codigoPlano, "9");
  grupos[0].push_back(existente);
  ASSERT_EQ(dados_.GetSaldosAgrupados(grupos), S_OK);
  const WORD contas[] = {1, 2, 11, 12, 5};
  ASSERT_EQ(grupos.size(), std::size(contas) + 1);
  for (std::size_t g = 0; g < std::size(contas); ++g) {
    ASSERT_EQ(grupos[g].size(), 2u);
    EXPECT_EQ(WORD{grupos[g][0].conta}, contas[g]);
    EXPECT_EQ(WORD{grupos[g][0].data}, Dia(10));
    EXPECT_EQ(WORD{grupos[g][1].data}, Dia(12));
  }
  EXPECT_STREQ(grupos.back()[0].codigoPlano, "9");
  ExpectSemVazamentos();

  // An empty list clears the dates set before, so none carry over into a later run.
  dados_.SetDatas({});
  EXPECT_TRUE(dados_.Datas().empty());
}

// Entries before the period are kept folded by accounts, dates, branch,
// forecast and marker tests. Folded or not, they must move the rows alike:
// the figures of a period starting on day 10 against those of day 10 in a
// per-date run that starts on day 1, where nothing lies before.
TEST_F(CDadosSaldoContasTest, LancamentosAnterioresDobradosDaoOsMesmosSaldos)
{
  {
    FixtureContasBancarias bancos(Caminho(), kEmpresa);
    _REG_BANCO_ps banco = NovaContaBancaria("BC-01", "Banco Movimento", 500 * REAL);
    // The entry of day 3 comes before this start, so it counts for account 11 and not for account
    // 12. Folding it with the entries of day 5 would lose that difference.
    banco.dataInicio = Dia(4);
    bancos.Conta(12, banco);
  }
  const FiliaisDeTeste filiais({2});
  dados_.SetLeitorFiliais(&filiais);
  // Takes the entry by value and returns the changed copy, so it can wrap a call inside the list
  // below.
  const auto porFilial = [](tagREG_TESOURARIAPS lancamento, WORD filial, WORD filialSaida) {
    lancamento.transacao = TRANSACAO_POR_FILIAL;
    lancamento.filial = filial;
    lancamento.filialSaida = filialSaida;
    return lancamento;
  };
  tagREG_TESOURARIAPS conciliado = Lancamento(11, 12, Dia(5), 50 * REAL);
  // Account 11 still gets these 50 in its balance but not in its marker total. Account 12 keeps
  // them in both, as the marker is on side 1 only.
  PoeCampo<LONG>(&conciliado, CampoLancamentoSaldo::MARCADOR_LADO_1, 3);
  tagREG_TESOURARIAPS previsto = Lancamento(11, 12, Dia(5), 1000 * REAL);
  previsto.previsao = 'S';
  // Available on day 12 but dated day 6 otherwise, so 'D' places it in the period and 'E' and 'V'
  // before it. The warning follows the availability date and is expected for the three kinds.
  tagREG_TESOURARIAPS disponivelNoPeriodo = Lancamento(40, 41, Dia(6), 9 * REAL);
  disponivelNoPeriodo.dataDisponibilidade = Dia(12);
  const std::vector<tagREG_TESOURARIAPS> lancamentos = {
      Lancamento(11, 12, Dia(3), 100 * REAL),  // before account 12 starts
      Lancamento(11, 12, Dia(5), 100 * REAL),
      Lancamento(11, 12, Dia(5), 100 * REAL),
      porFilial(Lancamento(11, 12, Dia(5), 30 * REAL), 1, 2),
      porFilial(Lancamento(11, 12, Dia(5), 7 * REAL), 2, 1),
      conciliado,
      previsto,
      disponivelNoPeriodo,
      Lancamento(12, 11, Dia(8), 20 * REAL),
      Lancamento(11, 5, Dia(9), 2 * REAL),
      Lancamento(11, 12, Dia(15), 10 * REAL),
      Lancamento(12, 11, Dia(25), 4 * REAL),
  };

  // By the availability date, worked out by hand.
  EXPECT_EQ(Calcula(lancamentos), 1);
  const REG_BANCOS_SALDO caixa = Linha(11), banco = Linha(12);
  EXPECT_EQ(Cy(caixa.saldoAnterior), 1339 * REAL);  // 1000 + 100 + 200 + 7 + 50 - 20 + 2
  // 100 + 200 + 7 + 2. The marked 50 is left out, and the 30 never reached account 11 because its
  // side is on branch 1.
  EXPECT_EQ(Cy(caixa.entradasAntesMarcador), 309 * REAL);
  EXPECT_EQ(Cy(caixa.saidasAntesMarcador), 20 * REAL);
  EXPECT_EQ(Cy(banco.saldoAnterior), 240 * REAL);  // 500 - 200 - 30 - 50 + 20
  // 200 + 30 + 50. The 7 is missing because side 2 of that entry is on branch 1, and the 100 of
  // day 3 because the account had not started.
  EXPECT_EQ(Cy(banco.saidasAntesMarcador), 280 * REAL);
  EXPECT_EQ(Cy(Linha(5).saldoAnterior), 5 * REAL);  // 7 - 2
  // Both lines come from the entry of day 15. The other entry available in the period has no row
  // and so gives no line.
  EXPECT_EQ(Itens().size(), 2u);

  // The entry available in the period belongs to no row: the flag is set
  // whether it lies in the period or before it by the date kind.
  for (const char tipoData : {'D', 'E', 'V'}) {
    SCOPED_TRACE(tipoData);
    filtro_.tipoData = tipoData;
    // Fresh in each pass, because GetSaldosAgrupados keeps the groups it finds in the array.
    std::vector<CDadosSaldoContas::GrupoSaldos> grupos;
    tesouraria_->lancamentos = lancamentos;
    dados_.SetDatas({Dia(1), Dia(10)});
    ASSERT_EQ(dados_.CalculaSaldoInicial(filtro_, nullptr, nullptr), S_OK);
    ASSERT_EQ(dados_.BuscaMovimentosDatas(FALSE), S_OK);
    BYTE foraPorData = 0;
    ASSERT_EQ(dados_.CalculaSaldosPorData(&foraPorData), S_OK);
    ASSERT_EQ(dados_.GetSaldosAgrupados(grupos), S_OK);
    // The dates of the first run are dropped before the plain period run that it is compared with.
    dados_.SetDatas({});
    EXPECT_EQ(Calcula(lancamentos), 1);
    ASSERT_EQ(grupos.size(), 5u);
    for (const CDadosSaldoContas::GrupoSaldos& grupo : grupos) {
      ASSERT_EQ(grupo.size(), 2u);
      // The group is ordered by date, so element 0 is day 1 and element 1 is day 10, the start of
      // the period run.
      const REG_BANCOS_SALDO& dia10 = grupo[1];
      SCOPED_TRACE(WORD{dia10.conta});
      const REG_BANCOS_SALDO periodo = Linha(dia10.conta);
      // These five figures depend only on whether an entry lies before day 10 or from it on, so
      // the two runs must agree. Figures that also depend on the end of the period are not
      // compared.
      for (const std::size_t campo :
           {offsetof(REG_BANCOS_SALDO, saldoAnterior), offsetof(REG_BANCOS_SALDO, entradasAntesMarcador),
            offsetof(REG_BANCOS_SALDO, saidasAntesMarcador), offsetof(REG_BANCOS_SALDO, entradasDesde),
            offsetof(REG_BANCOS_SALDO, saidasDesde)})
        EXPECT_EQ(LeCampo<CY>(&periodo, campo).int64, LeCampo<CY>(&dia10, campo).int64) << campo;
    }
  }
  ExpectSemVazamentos();
}

// More entries than one read brings: every block reaches the rows, and the
// movement lines keep the order read.
TEST_F(CDadosSaldoContasTest, MuitosLancamentosLidosEmBlocos)
{
  // Entry i falls on day 1 + i % 18 and carries i as its raw amount. Days 1 to 9 lie before the
  // period and days 10 to 18 in it. As the amounts differ, a block lost or read twice would change
  // the sums.
  constexpr LONGLONG quantidade = 40000;
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  for (LONGLONG i = 0; i < quantidade; ++i)
    lancamentos.push_back(Lancamento(11, 12, static_cast<WORD>(Dia(1) + i % 18), i));
  Calcula(lancamentos);
  LONGLONG antes = 0, noPeriodo = 0;
  for (LONGLONG i = 0; i < quantidade; ++i)
    (i % 18 < 9 ? antes : noPeriodo) += i;
  EXPECT_EQ(Cy(Linha(11).saldoAnterior), 1000 * REAL + antes);
  EXPECT_EQ(Cy(Linha(12).saldoAnterior), 500 * REAL - antes);
  EXPECT_EQ(Cy(Linha(11).entradas), noPeriodo);
  const std::vector<tagREG_TESOURARIAPS> itens = Itens();
  // 40000 / 18 gives 2222 full rounds with 9 entries before the period in each, and the last 4
  // entries fall on days 1 to 4, also before it. That leaves 40000 - 19998 - 4 = 19998 entries in
  // the period, with two lines each.
  ASSERT_EQ(itens.size(), 2 * static_cast<std::size_t>(quantidade - quantidade / 18 * 9 - 4));
  // The two lines of one entry share its number, and equal neighbours still count as sorted.
  EXPECT_TRUE(std::ranges::is_sorted(itens, {}, [](const tagREG_TESOURARIAPS& item) { return LONG{item.numero}; }));
  ExpectSemVazamentos();
}

}  // namespace

namespace {

// The bank-balance object over the demo company's servers, for availability
// periods that end on the demo's today.
class SaldosDaDemo {
 public:
  // The demo data must already be written when this runs, since the servers are opened on the
  // company here.
  SaldosDaDemo()
  {
    REG_INICIALIZA_PS sessao{};
    PoeTexto(sessao.empresa, empresa_);
    sessao.tipo = PLANO_CONTABIL;
    EXPECT_EQ(plano_.CreateInstance(CLSID_QVPQ_Plano, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), S_OK);
    EXPECT_EQ(bancos_.CreateInstance(CLSID_QVContasBancarias, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), S_OK);
    EXPECT_EQ(tesouraria_.CreateInstance(CLSID_QVZR_Tesouraria, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO), S_OK);
    EXPECT_EQ(plano_->Inicializa(sessao), S_OK);
    EXPECT_EQ(bancos_->Inicializa(sessao), S_OK);
    const BstrPtr bstrEmpresa(NovoBstr(empresa_));
    EXPECT_EQ(tesouraria_->Inicializa(bstrEmpresa.get(), 1, 0), S_OK);
    dados_.Inicializa(empresa_.c_str(), 1, 0, bancos_, tesouraria_, plano_);
  }

  // MontaLista comes last because it adds the finished rows into their parents. Each call computes
  // the rows anew, so one object can serve several periods; the reference returned is to a member
  // and ends with the object.
  CDadosSaldoContas& Calcula(WORD inicio)
  {
    REG_FILTRO_TESOURARIA filtro{};
    filtro.dataInicial = inicio;
    filtro.dataFinal = HojeDemo();
    filtro.tipoData = 'D';
    EXPECT_EQ(dados_.CalculaSaldoInicial(filtro, nullptr, nullptr), S_OK);
    EXPECT_EQ(dados_.BuscaMovimentos(FALSE), S_OK);
    BYTE fora = 0;
    EXPECT_EQ(dados_.CalculaSaldos(&fora), S_OK);
    EXPECT_EQ(dados_.MontaLista(), S_OK);
    return dados_;
  }
  REG_BANCOS_SALDO Linha(WORD conta) const
  {
    REG_BANCOS_SALDO linha{};
    dados_.LeSaldoConta(&linha, conta);
    return linha;
  }

 private:
  const std::string empresa_{EMPRESA_DEMO};
  CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano> plano_;
  CInterfacePtr<IQVContasBancarias, IID_IQVContasBancarias> bancos_;
  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> tesouraria_;
  CDadosSaldoContas dados_;  // borrows the servers above
};

constexpr std::array<WORD, 3> CONTAS_DA_DEMO = {11, 12, 13};

}  // namespace

// The demo company's cash and bank accounts, moved by its treasury entries
// as the stand-in treasury server selects them.
TEST_F(CDadosSaldoContasTest, EntradasDaDemoMovemAsContasBancarias)
{
  {
    GeraDemo(Caminho(), TamanhoDemo::Tiny);
    SaldosDaDemo saldos;
    const CDadosSaldoContas& dados = saldos.Calcula(DataCompacta(1, 1, 2026));
    EXPECT_EQ(dados.GetNumeroContas(), 3);
    EXPECT_GT(dados.GetNumeroItens(), 0);
    for (const WORD conta : CONTAS_DA_DEMO) {
      SCOPED_TRACE(conta);
      const REG_BANCOS_SALDO linha = saldos.Linha(conta);
      EXPECT_GT(Cy(linha.saldoBanco), 0);
      // Movement in either direction is enough, as an account may only receive or only pay.
      EXPECT_GT(Cy(linha.entradas) + Cy(linha.saidas), 0);
      EXPECT_EQ(Cy(linha.saldoAnterior), Cy(linha.saldoBanco));  // the tiny demo starts in 2026
    }
  }
  ExpectSemVazamentos();
}

// Wherever the period starts, what lies before it reaches the balance
// brought forward, so the available balance at its end stays the same.
TEST_F(CDadosSaldoContasTest, SaldoDisponivelDaDemoNaoDependeDoInicioDoPeriodo)
{
  {
    GeraDemo(Caminho(), TamanhoDemo::Tiny);
    SaldosDaDemo saldos;
    // Copies the figures out as pairs, in the order of CONTAS_DA_DEMO, because the next call
    // overwrites the rows they come from.
    const auto disponiveis = [&](WORD inicio) {
      saldos.Calcula(inicio);
      std::vector<std::pair<LONGLONG, LONGLONG>> porConta;  // brought forward, available
      for (const WORD conta : CONTAS_DA_DEMO) {
        const REG_BANCOS_SALDO linha = saldos.Linha(conta);
        // Available is brought forward plus inflow minus outflow. An inflow of 10 in March is in
        // the second term when the period starts in January and in the first when it starts in
        // June, so the sum does not move.
        porConta.emplace_back(Cy(linha.saldoAnterior),
                              Cy(linha.saldoAnterior) + Cy(linha.entradas) - Cy(linha.saidas));
      }
      return porConta;
    };
    const auto anoTodo = disponiveis(DataCompacta(1, 1, 2026));
    for (const WORD inicio : {DataCompacta(1, 6, 2026), DataCompacta(1, 11, 2026)}) {
      SCOPED_TRACE(inicio);
      const auto tarde = disponiveis(inicio);
      // Guards against an empty success: the totals would also agree if no entry lay before the
      // later start. At least one account must show a different balance brought forward.
      bool anteriorMudou = false;
      for (std::size_t i = 0; i < CONTAS_DA_DEMO.size(); ++i) {
        EXPECT_EQ(tarde[i].second, anoTodo[i].second) << CONTAS_DA_DEMO[i];
        anteriorMudou = anteriorMudou || tarde[i].first != anoTodo[i].first;
      }
      EXPECT_TRUE(anteriorMudou);
    }
  }
  ExpectSemVazamentos();
}
