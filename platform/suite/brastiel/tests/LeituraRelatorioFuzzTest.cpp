// Bounded random-mutation run of the report-line file reader's fuzz target:
// a fixed number of mutants of the seed corpus (fixed seed), so a failure
// repeats. Longer runs: the libFuzzer target (TRAVESSOL_LIBFUZZER).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brastiel/tests/FuzzLeituraRelatorio.h"
#include "win32/tests/MutacaoFuzz.h"
#include "win32/tests/CorpusFuzz.h"

namespace {

std::vector<std::string> Sementes() { return LeCorpus(CORPUS_LEITURA); }

// The bytes that matter to a line format: separators, line ends, kind
// letters and bytes of every value.
constexpr char INTERESSANTES[] = {'|', '\r', '\n', '*', 'D', 'S', 'T', 'C', 'L', '0', '9', '<', '&',
                                  '\0', '\x1A', '\xFF', '\x80', ' '};

TEST(LeituraRelatorioFuzz, MutacoesDasSementesNaoQuebramALeituraNemAPagina) {
  const std::vector<std::string> sementes = Sementes();
  ASSERT_GE(sementes.size(), 2u);
  std::mt19937 sorteio(20261214);
  for (int i = 0; i < 2500; ++i) {
    std::string dados = sementes[i % sementes.size()];
    const int mutacoes = 1 + static_cast<int>(sorteio() % 12);
    for (int m = 0; m < mutacoes; ++m)
      MutaEntrada(dados, sementes, sorteio, std::string_view(INTERESSANTES, sizeof INTERESSANTES));
    ExercitaLeituraRelatorio(dados);
  }
  ExercitaLeituraRelatorio("");
  ExercitaLeituraRelatorio(std::string(1, '\0'));
  ExercitaLeituraRelatorio("D|");
}

}  // namespace
