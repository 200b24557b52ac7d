// Bounded random-mutation run of the codec's fuzz target: a fixed number of
// mutants of the seed corpus and of random texts (fixed seed), so a failure
// repeats. Longer runs: the libFuzzer target (TRAVESSOL_LIBFUZZER).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/tests/FuzzCodigoBarras.h"
#include "win32/tests/CorpusFuzz.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"

namespace {

std::vector<std::string> Sementes() { return LeCorpus(CORPUS_CODIGO_BARRAS); }

// One mutation of the kinds that matter to typed codes: a digit changed,
// a character inserted (delimiters, blanks, letters, bytes of every value),
// cut, repeated, or the way in changed.
void Muta(std::string& dados, std::mt19937& sorteio) {
  static constexpr char INTERESSANTES[] = {'0', '1', '9', '.', ' ', '<', '>', ':', '-', '/', 'A', '\0', '\xFF', '\x80'};
  auto posicao = [&](std::size_t limite) { return std::uniform_int_distribution<std::size_t>(0, limite)(sorteio); };
  switch (sorteio() % 5) {
    case 0:
      if (dados.size() > 1) dados[1 + posicao(dados.size() - 2)] = static_cast<char>('0' + sorteio() % 10);
      break;
    case 1:
      dados.insert(posicao(dados.size()), 1, INTERESSANTES[sorteio() % sizeof INTERESSANTES]);
      break;
    case 2:
      if (!dados.empty()) dados.erase(posicao(dados.size() - 1), 1 + sorteio() % 8);
      break;
    case 3:
      if (!dados.empty()) dados.insert(posicao(dados.size()), dados.substr(posicao(dados.size() - 1), 1 + sorteio() % 16));
      break;
    default:
      if (!dados.empty()) dados[0] = static_cast<char>(sorteio() % 256);
  }
}

class CodigoBarrasFuzz : public ::testing::Test {
protected:
  TemporaryRegistry registro_;
  RelogioVirtual relogio_{SYSTEMTIME{2026, 12, 0, 14, 10, 0, 0, 0}};
};

TEST_F(CodigoBarrasFuzz, MutacoesDasSementesNaoQuebramOCodec) {
  const std::vector<std::string> sementes = Sementes();
  ASSERT_GE(sementes.size(), 5u);
  std::mt19937 sorteio(20250222);
  for (const std::string& semente : sementes) ExercitaCodigoBarras(semente);
  for (int i = 0; i < 2500; ++i) {
    std::string dados = sementes[i % sementes.size()];
    const int mutacoes = 1 + static_cast<int>(sorteio() % 6);
    for (int m = 0; m < mutacoes; ++m) Muta(dados, sorteio);
    ExercitaCodigoBarras(dados);
  }
}

TEST_F(CodigoBarrasFuzz, BytesQuaisquerNaoQuebramOCodec) {
  std::mt19937 sorteio(48);
  for (int i = 0; i < 1500; ++i) {
    std::string dados(sorteio() % 64, '\0');
    for (char& c : dados) c = static_cast<char>(sorteio() % 4 == 0 ? sorteio() % 256 : '0' + sorteio() % 10);
    ExercitaCodigoBarras(dados);
  }
  ExercitaCodigoBarras("");
  ExercitaCodigoBarras(std::string(1, '\0'));
  ExercitaCodigoBarras("2");
  ExercitaCodigoBarras("8" + std::string(49, '.'));
}

}  // namespace
