// Bounded random-mutation run of the report-line file reader's fuzz target:
// a fixed number of mutants of the seed corpus (fixed seed), so a failure
// repeats. Longer runs: the libFuzzer target (TRAVESSOL_LIBFUZZER).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brastiel/tests/FuzzLeituraRelatorio.h"
#include "win32/tests/CorpusFuzz.h"

namespace {

std::vector<std::string> Sementes() { return LeCorpus(CORPUS_LEITURA); }

// One mutation of the kinds that matter to a line format: separators, line
// ends, kind letters, bytes of every value, cuts, repeats and splices.
void Muta(std::string& dados, const std::vector<std::string>& sementes, std::mt19937& sorteio) {
  static constexpr char INTERESSANTES[] = {'|', '\r', '\n', '*', 'D', 'S', 'T', 'C', 'L', '0', '9', '<', '&',
                                           '\0', '\x1A', '\xFF', '\x80', ' '};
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
      if (!dados.empty()) {
        const std::size_t inicio = posicao(dados.size() - 1);
        dados.insert(posicao(dados.size()), dados.substr(inicio, 1 + sorteio() % 64));
      }
      break;
    case 4: {
      const std::string& outra = sementes[sorteio() % sementes.size()];
      dados = dados.substr(0, posicao(dados.size())) + outra.substr(posicao(outra.size()));
      break;
    }
    default:
      dados.insert(posicao(dados.size()), std::to_string(sorteio()));
  }
}

TEST(LeituraRelatorioFuzz, MutacoesDasSementesNaoQuebramALeituraNemAPagina) {
  const std::vector<std::string> sementes = Sementes();
  ASSERT_GE(sementes.size(), 2u);
  std::mt19937 sorteio(20261214);
  for (int i = 0; i < 2500; ++i) {
    std::string dados = sementes[i % sementes.size()];
    const int mutacoes = 1 + static_cast<int>(sorteio() % 12);
    for (int m = 0; m < mutacoes; ++m) Muta(dados, sementes, sorteio);
    ExercitaLeituraRelatorio(dados);
  }
  ExercitaLeituraRelatorio("");
  ExercitaLeituraRelatorio(std::string(1, '\0'));
  ExercitaLeituraRelatorio("D|");
}

}  // namespace
