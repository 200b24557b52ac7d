// Bounded random-mutation run of the SMTP reply reader's fuzz target: a
// fixed number of mutants of the seed corpus (fixed seed), so a failure
// repeats. Longer runs: the libFuzzer target (TRAVESSOL_LIBFUZZER).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzRespostaSmtp.h"
#include "framework/email/LeitorRespostaSmtp.h"
#include "win32/tests/CorpusFuzz.h"
#include "win32/tests/MutacaoFuzz.h"

namespace {

// Bytes that matter to reply lines: codes and their "-" or blank, line
// ends, bytes of every value.
constexpr char INTERESSANTES[] = {'-', ' ', '\r', '\n', '0', '2', '5', '9', '\0', '\xFF', '\x80', '\t'};

TEST(RespostaSmtpFuzz, MutacoesDasSementesNaoQuebramALeitura)
{
  const std::vector<std::string> sementes = LeCorpus(CORPUS_RESPOSTA_SMTP);
  ASSERT_GE(sementes.size(), 2u);
  std::mt19937 sorteio(20261215);
  for (const std::string& semente : sementes) ExercitaRespostaSmtp(semente);
  for (int i = 0; i < 3000; ++i) {
    std::string dados = sementes[i % sementes.size()];
    const int mutacoes = 1 + static_cast<int>(sorteio() % 12);
    for (int m = 0; m < mutacoes; ++m)
      MutaEntrada(dados, sementes, sorteio, std::string_view(INTERESSANTES, sizeof INTERESSANTES));
    ExercitaRespostaSmtp(dados);
  }
  ExercitaRespostaSmtp("");
  ExercitaRespostaSmtp("\n");
  ExercitaRespostaSmtp("250");
}

TEST(RespostaSmtpFuzz, RespostaSemFimAlemDoLimiteERecusada)
{
  std::string continuacoes;
  while (continuacoes.size() <= LeitorRespostaSmtp::MAXIMO_RESPOSTA) continuacoes += "250-mais\r\n";
  for (const std::string& inundacao : {std::string(LeitorRespostaSmtp::MAXIMO_RESPOSTA + 1, 'x'), continuacoes}) {
    LeitorRespostaSmtp leitor;
    leitor.Acrescenta(inundacao);
    EXPECT_FALSE(leitor.Completa());
    EXPECT_TRUE(leitor.Excessiva());
    ExercitaRespostaSmtp(inundacao + "250 fim\r\n");
  }
}

}  // namespace
