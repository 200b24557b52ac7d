// Bounded random-mutation run of the SMTP reply reader's fuzz target: a
// fixed number of mutants of the seed corpus (fixed seed), so a failure
// repeats. Longer runs: the libFuzzer target (TRAVESSOL_LIBFUZZER).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FuzzRespostaSmtp.h"
#include "framework/email/LeitorRespostaSmtp.h"
#include "win32/tests/CorpusFuzz.h"

namespace {

// One mutation of the kinds that matter to reply lines: codes and their
// "-" or blank, line ends, bytes of every value, cuts, repeats and splices.
void Muta(std::string& dados, const std::vector<std::string>& sementes, std::mt19937& sorteio)
{
  static constexpr char INTERESSANTES[] = {'-', ' ', '\r', '\n', '0', '2', '5', '9', '\0', '\xFF', '\x80', '\t'};
  auto posicao = [&](std::size_t limite) { return std::uniform_int_distribution<std::size_t>(0, limite)(sorteio); };
  switch (sorteio() % 6) {
    case 0:
      if (!dados.empty()) dados[posicao(dados.size() - 1)] ^= static_cast<char>(1u << (sorteio() % 8));
      break;
    case 1:
      dados.insert(posicao(dados.size()), 1, INTERESSANTES[sorteio() % sizeof INTERESSANTES]);
      break;
    case 2:
      if (!dados.empty()) dados.erase(posicao(dados.size() - 1), 1 + sorteio() % 8);
      break;
    case 3:
      if (!dados.empty()) dados.insert(posicao(dados.size()), dados.substr(posicao(dados.size() - 1), 1 + sorteio() % 64));
      break;
    case 4: {
      const std::string& outra = sementes[sorteio() % sementes.size()];
      dados = dados.substr(0, posicao(dados.size())) + outra.substr(posicao(outra.size()));
      break;
    }
    default:
      dados.insert(posicao(dados.size()), std::to_string(sorteio() % 1000));
  }
}

TEST(RespostaSmtpFuzz, MutacoesDasSementesNaoQuebramALeitura)
{
  const std::vector<std::string> sementes = LeCorpus(CORPUS_RESPOSTA_SMTP);
  ASSERT_GE(sementes.size(), 2u);
  std::mt19937 sorteio(20261215);
  for (const std::string& semente : sementes) ExercitaRespostaSmtp(semente);
  for (int i = 0; i < 3000; ++i) {
    std::string dados = sementes[i % sementes.size()];
    const int mutacoes = 1 + static_cast<int>(sorteio() % 12);
    for (int m = 0; m < mutacoes; ++m) Muta(dados, sementes, sorteio);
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
