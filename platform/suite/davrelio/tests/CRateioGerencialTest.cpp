/*
 * Exercises CRateioGerencial against two sources of apportionment: scripts that RoteiroRateio
 * registers under a connection name and number, and a temporary store filled with demo data. The
 * usual path is Inicializa, then SetConta for an account and a value, then
 * GetLancamentosGerenciais, whose lines are reduced to account and amount for comparison. Amounts
 * are raw CY integers scaled by 10000, so 1000000 is 100,00. A script is found only while its
 * RoteiroRateio object lives, so it is declared before the object under test.
 */
#include "davrelio/CRateioGerencial.h"

#include <gtest/gtest.h>

#include <vector>

#include "davrelio/RoteiroRateio.h"
#include "servers/demo/GeradorDemoRateio.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// What the tests compare of a line. The amount stays a raw CY integer, so equality is exact and no
// floating point is involved.
struct Parte {
  WORD contaGerencial;
  LONGLONG valor;
};

// Keeps the order of the lines, so comparing the result with an expected list also checks the
// order in which the parts come out.
std::vector<Parte> Partes(const std::vector<tagRegGerencial_ps>& linhas)
{
  std::vector<Parte> partes;
  for (const tagRegGerencial_ps& linha : linhas)
    partes.push_back({linha.iContaGerencial, CY(linha.vValor).int64});
  return partes;
}

// The == of std::vector finds this through argument-dependent lookup, which is what lets EXPECT_EQ
// compare whole lists of parts.
bool operator==(const Parte& a, const Parte& b) { return a.contaGerencial == b.contaGerencial && a.valor == b.valor; }

// In CY units, 12,5 % of 1,00 is 10000 × 125000 / 1000000 = 1250, halfway between the cents 1200
// and 1300; 1300 is expected, and -1300 for the negative base.
TEST(CRateioGerencial, PercentagesRoundEachPartToTheCentHalvesAwayFromZero)
{
  struct Caso {
    const char* nome;
    LONGLONG base;
    LONGLONG percentual;
    LONGLONG esperado;
  };
  const Caso casos[] = {
      {"exact", 1000000, 600000, 600000},           // 60 % of 100,00
      {"third rounds down", 100000, 333300, 33300},  // 33,33 % of 10,00 = 3,333
      {"half goes up", 10000, 125000, 1300},       // 12,5 % of 1,00 = 0,125
      {"negative half goes down", -10000, 125000, -1300},
  };
  for (const Caso& caso : casos) {
    const tagRegGerencial_ps linha = ParcelaRateio::Percentual(7, CyDe(caso.percentual)).Linha(310, CyDe(caso.base));
    EXPECT_EQ(CY(linha.vValor).int64, caso.esperado) << caso.nome;
    // The unary plus makes a temporary value, so EXPECT_EQ binds its reference parameters to that
    // and not to the field inside the record.
    EXPECT_EQ(+linha.iConta, 310) << caso.nome;
  }
}

// Both scripts define account 310 under number 1, so only the connection name can decide which
// parts come back.
TEST(CRateioGerencial, AnswersFromTheScriptOfItsOwnConnection)
{
  RoteiroRateio roteiroA("CONEXAO_A", 1);
  RoteiroRateio roteiroB("CONEXAO_B", 1);
  RoteiroConta contaA;
  contaA.parcelas = {ParcelaRateio::Valor(11, CyDe(600000)), ParcelaRateio::Valor(12, CyDe(400000))};
  roteiroA.DefineConta(310, contaA);
  RoteiroConta contaB;
  contaB.parcelas = {ParcelaRateio::Valor(21, CyDe(1000000))};
  roteiroB.DefineConta(310, contaB);

  CRateioGerencial a;
  CRateioGerencial b;
  ASSERT_EQ(a.Inicializa("CONEXAO_A", 1, 5, 1, 0), S_OK);
  ASSERT_EQ(b.Inicializa("CONEXAO_B", 1, 6, 0, 1), S_OK);
  ASSERT_EQ(a.SetConta(310, 1, 0, CyDe(1000000), nullptr, 0), S_OK);
  ASSERT_EQ(b.SetConta(310, 1, 0, CyDe(1000000), nullptr, 0), S_OK);

  EXPECT_EQ(Partes(a.GetLancamentosGerenciais()), (std::vector<Parte>{{11, 600000}, {12, 400000}}));
  EXPECT_EQ(Partes(b.GetLancamentosGerenciais()), (std::vector<Parte>{{21, 1000000}}));
  // A fatal check, because the next line indexes this list. The key 5 is the third argument given
  // to the first object's Inicializa, and opcaoB 1 is the last one given to the second's.
  ASSERT_EQ(roteiroA.Estado().Inicializacoes().size(), 1u);
  EXPECT_EQ(roteiroA.Estado().Inicializacoes()[0].chave, 5);
  EXPECT_EQ(roteiroB.Estado().Inicializacoes()[0].opcaoB, 1);
}

// The script is registered but never defines account 99, so SetConta succeeds and hands back the
// two lines it was given, unchanged and in order.
TEST(CRateioGerencial, AnAccountWithoutScriptedPartsKeepsTheStartingLines)
{
  RoteiroRateio roteiro("CONEXAO", 2);
  CRateioGerencial rateio;
  ASSERT_EQ(rateio.Inicializa("CONEXAO", 2, 0, 0, 0), S_OK);
  tagRegGerencial_ps iniciais[2]{};
  iniciais[0].vValor = CyDe(30000);
  iniciais[0].iContaGerencial = 4;
  iniciais[1].vValor = CyDe(70000);
  iniciais[1].iContaGerencial = 5;
  ASSERT_EQ(rateio.SetConta(99, 0, 0, CyDe(100000), iniciais, 2), S_OK);
  EXPECT_EQ(Partes(rateio.GetLancamentosGerenciais()), (std::vector<Parte>{{4, 30000}, {5, 70000}}));
}

// The order of the calls matters: the first two must run before Inicializa to get E_UNEXPECTED,
// and the same calls afterwards get the scripted statuses.
TEST(CRateioGerencial, ScriptedFailuresAndMissingInitialisationAreReported)
{
  RoteiroRateio roteiro("CONEXAO", 3);
  RoteiroConta conta;
  conta.parcelas = {ParcelaRateio::Valor(1, CyDe(10000))};
  conta.statusSetConta = E_FAIL;
  conta.statusRelacionamento = E_ACCESSDENIED;
  roteiro.DefineConta(1, conta);

  CRateioGerencial rateio;
  // The count and the flag start as 9 and TRUE so that the later checks for 0 and FALSE prove that
  // the failing calls clear their outputs.
  WORD n = 9;
  CStringArray prefixos;
  BOOL padrao = TRUE;
  EXPECT_EQ(rateio.SetConta(1, 0, 0, CyDe(10000), nullptr, 0), E_UNEXPECTED);
  EXPECT_EQ(rateio.ContaPossuiRelacionamento(1, 0, 0, n, prefixos, padrao), E_UNEXPECTED);

  ASSERT_EQ(rateio.Inicializa("CONEXAO", 3, 0, 0, 0), S_OK);
  EXPECT_EQ(rateio.SetConta(1, 0, 0, CyDe(10000), nullptr, 0), E_FAIL);
  // The script does hold a part for this account, yet a failed SetConta leaves no lines to read.
  EXPECT_TRUE(rateio.GetLancamentosGerenciais().empty());
  EXPECT_EQ(rateio.ContaPossuiRelacionamento(1, 0, 0, n, prefixos, padrao), E_ACCESSDENIED);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(padrao);
  // A count of 1 with a null array is refused with E_POINTER, although the script would answer
  // E_FAIL: the arguments are checked before the scripted status counts.
  EXPECT_EQ(rateio.SetConta(1, 0, 0, CyDe(10000), nullptr, 1), E_POINTER);

  // The status is changed on the live script, and a repeated Inicializa on an object already
  // initialised picks it up.
  roteiro.Estado().SetStatusInicializa(E_ACCESSDENIED);
  EXPECT_EQ(rateio.Inicializa("CONEXAO", 3, 0, 0, 0), E_ACCESSDENIED);
}

// Each account gives 100 % to a different managerial account, so the number in the single
// resulting part, 1 or 2, tells which account was used.
TEST(CRateioGerencial, AnEntryIsApportionedOnItsFirstAccountOrElseItsSecond)
{
  RoteiroRateio roteiro("CONEXAO", 4);
  RoteiroConta primeira;
  primeira.parcelas = {ParcelaRateio::Percentual(1, CyDe(1000000))};
  roteiro.DefineConta(10, primeira);
  RoteiroConta segunda;
  segunda.parcelas = {ParcelaRateio::Percentual(2, CyDe(1000000))};
  roteiro.DefineConta(20, segunda);

  CRateioGerencial rateio;
  ASSERT_EQ(rateio.Inicializa("CONEXAO", 4, 0, 0, 0), S_OK);
  tagRegContabilidade_ps lancamento{};
  lancamento.vValor = CyDe(50000);
  lancamento.iPrimeiraConta = 10;
  lancamento.iSegundaConta = 20;
  ASSERT_EQ(rateio.SetConta(lancamento, nullptr, 0), S_OK);
  EXPECT_EQ(Partes(rateio.GetLancamentosGerenciais()), (std::vector<Parte>{{1, 50000}}));
  // A zero first account counts as absent, and the same entry then falls to account 20. The second
  // result replaces the first and is not added to it.
  lancamento.iPrimeiraConta = 0;
  ASSERT_EQ(rateio.SetConta(lancamento, nullptr, 0), S_OK);
  EXPECT_EQ(Partes(rateio.GetLancamentosGerenciais()), (std::vector<Parte>{{2, 50000}}));
}

TEST(CRateioGerencial, ARegistrationEndsWithItsScript)
{
  {
    RoteiroRateio roteiro("CONEXAO", 5);
    EXPECT_NE(RoteiroRateio::Procura("CONEXAO", 5), nullptr);
  }
  EXPECT_EQ(RoteiroRateio::Procura("CONEXAO", 5), nullptr);
}

}  // namespace

namespace {

// Without a script the library answers the company's apportionments of the
// store; another company gets the lines it gave.
TEST(CRateioGerencial, SemRoteiroRateiaPelosPercentuaisDoArmazem)
{
  // Declared first so that the store outlasts both objects that are initialised below.
  ArmazemTemporario armazem;
  GeraRateiosDemo(armazem.Caminho(), "DEMO");

  CRateioGerencial rateio;
  ASSERT_EQ(rateio.Inicializa("DEMO", 1, 0, 0, 0), S_OK);
  ASSERT_EQ(rateio.SetConta(61, 1, 0, CyDe(-1000000), nullptr, 0), S_OK);
  EXPECT_EQ(Partes(rateio.GetLancamentosGerenciais()),
            (std::vector<Parte>{{3, -600000}, {2, -400000}}));  // 60/40 of -100,00
  WORD relacionamentos = 0;
  CStringArray prefixos;
  BOOL padrao = FALSE;
  ASSERT_EQ(rateio.ContaPossuiRelacionamento(62, 1, 0, relacionamentos, prefixos, padrao), S_OK);
  EXPECT_EQ(relacionamentos, 1);

  CRateioGerencial outra;
  ASSERT_EQ(outra.Inicializa("OUTRA", 1, 0, 0, 0), S_OK);
  ASSERT_EQ(outra.SetConta(61, 1, 0, CyDe(-1000000), nullptr, 0), S_OK);
  // Empty because this call passed no starting lines; SetConta itself succeeded for the company
  // without apportionments.
  EXPECT_TRUE(outra.GetLancamentosGerenciais().empty());
}

}  // namespace
