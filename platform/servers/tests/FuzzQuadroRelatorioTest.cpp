// A bounded random-mutation run over the report server's reading of a
// client's bytes (fixed seed: the same inputs every run), and the seed
// corpus kept for the libFuzzer target.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "servers/tests/ExercitaQuadroRelatorio.h"

namespace {

// Rounds reuse the seeds in turn, so a larger count means more mutants per seed rather than new
// starting points.
constexpr int RODADAS = 5000;
constexpr std::uint32_t SEMENTE_ALEATORIA = 20261214;

// Values that make lengths, counts and indices interesting.
constexpr std::array<DWORD, 12> VALORES_NOTAVEIS = {
    0, 1, 2, 3, 8, 9, 136, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, MAIOR_PEDIDO, MAIOR_PEDIDO + 1};

// One generator serves all rounds, so the bytes of a given round depend on every draw made before
// it. Adding, removing or reordering a draw changes all later inputs, even with the same seed.
class Mutador {
 public:
  explicit Mutador(std::uint32_t semente) : aleatorio_(semente) {}

  // Takes the bytes by value: the mutations stay in the copy, and the caller's seed can be used
  // again in a later round.
  std::vector<BYTE> Muta(std::vector<BYTE> bytes)
  {
    // Ate(4) yields 0 to 3, so an input receives one to four mutations and is never passed on
    // without one.
    const std::size_t quantas = Ate(4) + 1;
    for (std::size_t i = 0; i < quantas; ++i)
      MutaUmaVez(bytes);
    return bytes;
  }

 private:
  // Draws from 0 to limite - 1. The limit must be at least 1, because 0 - 1 wraps round to the
  // largest size_t.
  std::size_t Ate(std::size_t limite) { return std::uniform_int_distribution<std::size_t>(0, limite - 1)(aleatorio_); }

  void MutaUmaVez(std::vector<BYTE>& bytes)
  {
    // An earlier mutation of the same input may have erased or cut everything. The byte added here
    // also keeps Ate from being called with a size of 0 below.
    if (bytes.empty()) {
      bytes.push_back(static_cast<BYTE>(Ate(256)));
      return;
    }
    const std::size_t posicao = Ate(bytes.size());
    switch (Ate(6)) {
      case 0:
        bytes[posicao] ^= static_cast<BYTE>(1u << Ate(8));
        break;
      case 1:
        bytes[posicao] = static_cast<BYTE>(Ate(256));
        break;
      case 2: {
        const DWORD valor = VALORES_NOTAVEIS[Ate(VALORES_NOTAVEIS.size())];
        // Writes the value low byte first and stops at the end of the input: 136 becomes 88 00 00
        // 00 in hex, but with two bytes left only 88 00 is written.
        for (std::size_t i = 0; i < 4 && posicao + i < bytes.size(); ++i)
          bytes[posicao + i] = static_cast<BYTE>(valor >> (8 * i));
        break;
      }
      case 3: {
        std::vector<BYTE> novos(Ate(16) + 1);
        for (BYTE& novo : novos)
          novo = static_cast<BYTE>(Ate(256));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(posicao), novos.begin(), novos.end());
        break;
      }
      case 4: {
        // Erases 1 to 32 bytes, clipped to what follows the position: with 10 bytes and position
        // 7, at most 3 go.
        const std::size_t quantos = std::min(bytes.size() - posicao, Ate(32) + 1);
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(posicao),
                    bytes.begin() + static_cast<std::ptrdiff_t>(posicao + quantos));
        break;
      }
      default:
        // Cuts the input at the position, which loses at least one byte and leaves nothing when
        // the position is 0.
        bytes.resize(posicao);
        break;
    }
  }

  std::mt19937 aleatorio_;
};

std::vector<BYTE> LeArquivo(const std::filesystem::path& caminho)
{
  std::ifstream arquivo(caminho, std::ios::binary);
  // Stream buffer iterators read raw bytes without skipping white space. A file that can't be
  // opened gives an empty vector.
  return std::vector<BYTE>(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>());
}

std::filesystem::path ArquivoDaSemente(std::size_t indice)
{
  return std::filesystem::path(CORPUS_QUADRO_RELATORIO) / ("semente-" + std::to_string(indice + 1) + ".bin");
}

}  // namespace

TEST(FuzzQuadroRelatorio, SementesPassamSemVazarENemLerForaDoBloco)
{
  RegistraMarshalRelatorio();
  for (const std::vector<BYTE>& semente : SementesQuadroRelatorio())
    EXPECT_TRUE(ExercitaQuadroRelatorio(semente));
  EXPECT_GT(LeitorDeTextos::caracteres, 0u);  // the calls reached the object
}

TEST(FuzzQuadroRelatorio, MutacoesAleatoriasDasSementesNaoQuebramOServidor)
{
  RegistraMarshalRelatorio();
  const std::vector<std::vector<BYTE>> sementes = SementesQuadroRelatorio();
  Mutador mutador(SEMENTE_ALEATORIA);
  for (int rodada = 0; rodada < RODADAS; ++rodada) {
    const std::vector<BYTE> entrada = mutador.Muta(sementes[static_cast<std::size_t>(rodada) % sementes.size()]);
    // Stops at the first failing round. Reproducing it means running the earlier rounds too, since
    // they advance the generator.
    ASSERT_TRUE(ExercitaQuadroRelatorio(entrada)) << "rodada " << rodada;
  }
}

// The corpus files are the seeds above. TRAVESSOL_GRAVA_CORPUS=1 rewrites
// them.
TEST(FuzzQuadroRelatorio, CorpusDoLibFuzzerTemAsSementes)
{
  const std::vector<std::vector<BYTE>> sementes = SementesQuadroRelatorio();
  const char* grava = std::getenv("TRAVESSOL_GRAVA_CORPUS");
  for (std::size_t i = 0; i < sementes.size(); ++i) {
    if (grava != nullptr && std::string(grava) == "1") {
      std::filesystem::create_directories(CORPUS_QUADRO_RELATORIO);
      // The temporary stream closes at the end of this statement, so the file is complete before
      // it is read back below.
      std::ofstream(ArquivoDaSemente(i), std::ios::binary)
          .write(reinterpret_cast<const char*>(sementes[i].data()), static_cast<std::streamsize>(sementes[i].size()));
    }
    ASSERT_TRUE(std::filesystem::exists(ArquivoDaSemente(i))) << ArquivoDaSemente(i);
    EXPECT_EQ(LeArquivo(ArquivoDaSemente(i)), sementes[i]) << ArquivoDaSemente(i);
  }
}
