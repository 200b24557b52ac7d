// Bounded random-mutation run of the layout file reader's fuzz target: a
// fixed number of mutants of the seed corpus (fixed seed), so a failure
// repeats. Longer runs: the libFuzzer target (TRAVESSOL_LIBFUZZER).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brastiel/tests/FuzzLeiaute.h"
#include "win32/tests/MutacaoFuzz.h"
#include "win32/tests/CorpusFuzz.h"

namespace {

// The bytes that matter to a layout: separators, line ends, comment, keys'
// letters, digits, alignments and the bytes of a BOM.
constexpr char INTERESSANTES[] = {'|', '=', '\r', '\n', '#', 'c', 'T', 'E', 'C', 'D', '0', '1', '9',
                                  '\0', '\xEF', '\xBB', '\xBF', ' '};

TEST(LeiauteFuzz, MutacoesDasSementesNaoQuebramALeitura) {
  const std::vector<std::string> sementes = LeCorpus(CORPUS_LEIAUTE);
  ASSERT_GE(sementes.size(), 2u);
  std::mt19937 sorteio(20261215);
  for (int i = 0; i < 5000; ++i) {
    std::string dados = sementes[i % sementes.size()];
    const int mutacoes = 1 + static_cast<int>(sorteio() % 12);
    for (int m = 0; m < mutacoes; ++m)
      MutaEntrada(dados, sementes, sorteio, std::string_view(INTERESSANTES, sizeof INTERESSANTES));
    ExercitaLeiaute(dados);
  }
  ExercitaLeiaute("");
  ExercitaLeiaute(std::string(1, '\0'));
  ExercitaLeiaute("campo=");
}

}  // namespace
