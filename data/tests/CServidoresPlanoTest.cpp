/*
 * Tests how VerificaRelacionamento judges a classification against a small chart of accounts that
 * is rebuilt for each test. SetUp writes the accounts and their factors, Classificacao turns short
 * literal lines into the linked accounting and management arrays of a CContaFin, and the tests
 * compare the returned HRESULT. falhas_ both injects server failures and records calls, so the
 * tests can also check how often the servers are initialised and with which session.
 */
#include "data/CServidoresPlano.h"

#include <gtest/gtest.h>

#include <vector>

#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/plano/ServidorPlano.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// Accounting accounts 10 (factor 0), 11 (factor 1), 12 (factor 2 under key
// 3, 1 under others), 19 (type 'T'); management accounts 50 and 59 ('T').
class CServidoresPlanoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before anything else so that the BSTRs created by the fixture below count towards the
    // balance checked in TearDown.
    bstrsAntes_ = BstrsVivos();
    FixtureCadastro fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Conta(PLANO_CONTABIL, NovaConta(10, "3.1.10", "Fator zero", CONTA_ANALITICA));
    fixture.Conta(PLANO_CONTABIL, NovaConta(11, "3.1.11", "Fator um", CONTA_ANALITICA));
    fixture.Conta(PLANO_CONTABIL, NovaConta(12, "3.1.12", "Fator dois", CONTA_ANALITICA));
    fixture.Conta(PLANO_CONTABIL, NovaConta(19, "3.1", "Total", CONTA_TOTALIZADORA));
    fixture.Conta(PLANO_GERENCIAL, NovaConta(50, "5.1.50", "Centro", CONTA_ANALITICA));
    fixture.Conta(PLANO_GERENCIAL, NovaConta(59, "5.1", "Total", CONTA_TOTALIZADORA));
    fixture.Relacionamento("3.1.11", 1, 1);
    fixture.Relacionamento("3.1.12", 1, 1);
    fixture.Relacionamento("3.1.12", 3, 2);
  }
  // Runs after the test body's locals are destroyed, so a BSTR still held then by a classification
  // or a CServidoresPlano would show up as a difference.
  void TearDown() override { EXPECT_EQ(BstrsVivos(), bstrsAntes_); }

  ArmazemTemporario armazem_;
  EscopoFalhas falhas_;
  LONG bstrsAntes_ = 0;
};

constexpr LONGLONG REAIS = 10000;  // one real in currency units

struct Gerencial {
  WORD conta;
  LONGLONG valor;
};
// filial acts as the relationship key that selects the factor; 0 falls back to the default key
// passed to the check.
struct Linha {
  WORD conta;
  LONGLONG valor;
  WORD filial;
  std::vector<Gerencial> gerenciais;
};

// A classification whose management lines follow their accounting line.
CContaFin Classificacao(const std::vector<Linha>& linhas) {
  std::vector<REG_ZR_CONTABIL> contabeis;
  std::vector<REG_ZR_GERENCIAL> gerenciais;
  for (const Linha& linha : linhas) {
    REG_ZR_CONTABIL contabil{};
    contabil.vValor.int64 = linha.valor;
    contabil.iConta = linha.conta;
    contabil.iFilial = linha.filial;
    // Zero-based index of this line's first management entry, read before its entries are
    // appended. If the first line has two entries, the second line starts at 2.
    contabil.lPrimeiroGerencial = static_cast<LONG>(gerenciais.size());
    contabil.iQtdeGerencial = static_cast<WORD>(linha.gerenciais.size());
    for (const Gerencial& g : linha.gerenciais) {
      REG_ZR_GERENCIAL gerencial{};
      gerencial.vValor.int64 = g.valor;
      gerencial.iContaGerencial = g.conta;
      gerencial.iConta = linha.conta;
      // One-based, unlike lPrimeiroGerencial: the accounting line is pushed only after this loop,
      // so the first line's entries get 0 + 1 = 1.
      gerencial.lLinha = static_cast<LONG>(contabeis.size()) + 1;
      gerenciais.push_back(gerencial);
    }
    contabeis.push_back(contabil);
  }
  CContaFin classificacao;
  classificacao.SetContabeis(static_cast<WORD>(contabeis.size()), contabeis.data());
  classificacao.SetGerenciais(static_cast<WORD>(gerenciais.size()), gerenciais.data());
  return classificacao;
}

TEST_F(CServidoresPlanoTest, ResultadosDaVerificacao) {
  struct Caso {
    const char* nome;
    std::vector<Linha> linhas;
    LONGLONG total;
    bool parcial;
    HRESULT esperado;
  };
  // The management amounts must add up to the factor times the line's amount: factor 2 on 100
  // needs 200, so a single 100 passes only when parcial is set. Two totals are wrong on purpose: 1
  // shows that the totalizer account is reported ahead of the sum mismatch, and 5 that an empty
  // classification succeeds without its total being compared. 99 * REAIS + 9900 is 999900, one
  // cent short of 1000000.
  const Caso casos[] = {
      {"60 + 40 = 100", {{10, 60 * REAIS, 1, {}}, {10, 40 * REAIS, 1, {}}}, 100 * REAIS, false, S_OK},
      {"60 + 40 contra 99,99", {{10, 60 * REAIS, 1, {}}, {10, 40 * REAIS, 1, {}}}, 99 * REAIS + 9900, false,
       RELACIONAMENTO_TOTAL_DIFERENTE},
      {"gerencial totalizadora antes das somas", {{11, 100 * REAIS, 1, {{59, 100 * REAIS}}}}, 1, false,
       RELACIONAMENTO_CONTA_TOTALIZADORA},
      {"contabil totalizadora", {{19, 100 * REAIS, 1, {}}}, 100 * REAIS, false, RELACIONAMENTO_CONTA_TOTALIZADORA},
      {"fator 1 rateado 70 + 30", {{11, 100 * REAIS, 1, {{50, 70 * REAIS}, {50, 30 * REAIS}}}}, 100 * REAIS, false,
       S_OK},
      {"fator 1 rateado so 70", {{11, 100 * REAIS, 1, {{50, 70 * REAIS}}}}, 100 * REAIS, false,
       RELACIONAMENTO_RATEIO_INCORRETO},
      {"fator 2 rateado uma vez", {{12, 100 * REAIS, 3, {{50, 100 * REAIS}}}}, 100 * REAIS, false,
       RELACIONAMENTO_RATEIO_INCORRETO},
      {"fator 2 rateado uma vez, parcial", {{12, 100 * REAIS, 3, {{50, 100 * REAIS}}}}, 100 * REAIS, true, S_OK},
      {"fator 2 rateado duas vezes", {{12, 100 * REAIS, 3, {{50, 100 * REAIS}, {50, 100 * REAIS}}}}, 100 * REAIS,
       false, S_OK},
      {"fator 0 com gerencial", {{10, 100 * REAIS, 1, {{50, 100 * REAIS}}}}, 100 * REAIS, false,
       RELACIONAMENTO_RATEIO_INCORRETO},
      // Key 0 takes the default key 3, where account 12 has factor 2.
      {"chave padrao", {{12, 100 * REAIS, 0, {{50, 100 * REAIS}, {50, 100 * REAIS}}}}, 100 * REAIS, false, S_OK},
      {"sem linhas", {}, 5, false, S_OK},
  };
  for (const Caso& caso : casos) {
    const CContaFin classificacao = Classificacao(caso.linhas);
    // A new object for each case, so no server or result carries over from the previous one.
    CServidoresPlano plano;
    // The default key is 3, yet account 11 has a factor only under key 1; its cases pass because a
    // nonzero key on the line takes precedence.
    EXPECT_EQ(plano.VerificaRelacionamento(&classificacao, "EMPRESA", caso.parcial, 3, 0, caso.total), caso.esperado)
        << caso.nome;
  }
}

TEST_F(CServidoresPlanoTest, SemLinhasNaoCriaServidores) {
  const CContaFin vazia;
  CServidoresPlano plano;
  EXPECT_EQ(plano.VerificaRelacionamento(&vazia, "EMPRESA", false, 1, 0, 0), S_OK);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Inicializa"), 0);
}

// The check ran as user 1 and session 1 whatever the caller's session was.
TEST_F(CServidoresPlanoTest, UsaASessaoDoChamador) {
  // Account 10 has factor 0, so one line without management entries is enough for a check that
  // succeeds.
  const CContaFin classificacao = Classificacao({{10, REAIS, 1, {}}});
  CServidoresPlano plano(7, 4321);
  ASSERT_EQ(plano.VerificaRelacionamento(&classificacao, "EMPRESA", false, 1, 0, REAIS), S_OK);
  int inicializacoes = 0;
  for (const ChamadaServidor& chamada : falhas_->Chamadas()) {
    if (chamada.servidor == SERVIDOR_PLANO && chamada.metodo == "Inicializa") {
      ++inicializacoes;
      EXPECT_NE(chamada.argumentos.find("usuario=7"), std::string::npos) << chamada.argumentos;
      EXPECT_NE(chamada.argumentos.find("sessao=4321"), std::string::npos) << chamada.argumentos;
    }
  }
  // Guards the loop above, which would pass without testing anything if no call had been recorded.
  // One check initialises two servers.
  EXPECT_EQ(inicializacoes, 2);
}

TEST_F(CServidoresPlanoTest, FalhaDoServidorEhDevolvida) {
  const CContaFin classificacao = Classificacao({{11, REAIS, 1, {{50, REAIS}}}});
  // The failure strikes the first check only; the second runs on the same object and must succeed
  // without further setup.
  falhas_->FalhaNaChamada(SERVIDOR_PLANO, "Le", E_FAIL, 1);
  CServidoresPlano plano;
  EXPECT_EQ(plano.VerificaRelacionamento(&classificacao, "EMPRESA", false, 1, 0, REAIS), E_FAIL);
  // Released: the next check creates both servers again.
  EXPECT_EQ(plano.VerificaRelacionamento(&classificacao, "EMPRESA", false, 1, 0, REAIS), S_OK);
  // Two initialisations per check, the failed one included. A count of 2 would mean the second
  // check had reused the first pair.
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_PLANO, "Inicializa"), 4);
}

}  // namespace
