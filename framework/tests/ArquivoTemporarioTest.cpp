/*
 * Checks the two ways of naming temporary files: names made of a prefix, three drawn characters
 * and a running counter, and files created directly in the temporary folder. Partes splits a name
 * of the first kind so that tests can compare its pieces and predict the next ones. The counter is
 * shared by the whole process, so the tests compare it with a name drawn just before and never
 * with a fixed number.
 */
#include "framework/ArquivoTemporario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "win32/Clock.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

const SYSTEMTIME kHoje{2026, 3, 0, 5, 10, 0, 0, 0};

struct Nome {
  std::string sorteados;
  int contador = 0;
};

// The parts of a "<prefixo>XXXn.tmp" name; fails the test on any other form.
Nome Partes(const CString& nome, const std::string& prefixo) {
  // The prefix goes into the pattern as it is, so it must hold no regex metacharacters.
  // ADD_FAILURE does not stop the test; the caller goes on with empty characters and counter 0.
  std::smatch partes;
  const std::string texto = nome.Texto();
  if (!std::regex_match(texto, partes, std::regex(prefixo + "([0-9A-Z]{3})([0-9]+)\\.tmp"))) {
    ADD_FAILURE() << "nome fora do formato: " << texto;
    return {};
  }
  return {partes[1], std::stoi(partes[2])};
}

// The counter does not restart for another prefix or another second: drawn as n for the first
// name, it is n+1, n+2 and then n+3 after the Sleep.
TEST(ArquivoTemporario, NomesNoFormatoComContadorSeguido) {
  RelogioVirtual relogio(kHoje);
  const Nome primeiro = Partes(GeraNomeArquivoTemporario("ZRPR"), "ZRPR");
  const Nome segundo = Partes(GeraNomeArquivoTemporario("ZRPR"), "ZRPR");
  const Nome outroPrefixo = Partes(GeraNomeArquivoTemporario("SCB"), "SCB");
  EXPECT_EQ(segundo.contador, primeiro.contador + 1);
  EXPECT_EQ(outroPrefixo.contador, segundo.contador + 1);
  // In the same second the same characters come out; the counter separates.
  EXPECT_EQ(segundo.sorteados, primeiro.sorteados);
  Sleep(1000);
  const Nome depois = Partes(GeraNomeArquivoTemporario("ZRPR"), "ZRPR");
  EXPECT_EQ(depois.contador, outroPrefixo.contador + 1);
  // A null prefix counts as an empty one; only the format is checked, inside Partes.
  Partes(GeraNomeArquivoTemporario(nullptr), "");
}

TEST(ArquivoTemporario, CopiaDoNomeNuncaPassaDoBuffer) {
  RelogioVirtual relogio(kHoje);
  char buffer[32];
  CopiaNomeArquivoTemporario("ZRAU", buffer, sizeof buffer);
  Partes(CString(buffer), "ZRAU");

  char curto[8];
  std::memset(curto, 'X', sizeof curto);
  // With size 6 there is room for "ZRAU", one drawn character and the terminator at index 5, so
  // index 6 keeps its 'X'.
  CopiaNomeArquivoTemporario("ZRAU", curto, 6);
  EXPECT_EQ(std::strlen(curto), 5u);
  EXPECT_EQ(std::string(curto, 4), "ZRAU");
  EXPECT_EQ(curto[6], 'X');
  // Size 0 leaves no room even for a terminator, so the 'Z' from the previous call must survive.
  CopiaNomeArquivoTemporario("ZRAU", curto, 0);
  EXPECT_EQ(curto[0], 'Z');
}

TEST(ArquivoTemporario, CriaNaPastaSemTocarArquivoExistente) {
  // Names are predictable; one already taken (a file or a link) is never
  // opened, truncated or followed: another name is drawn.
  RelogioVirtual relogio(kHoje);
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Rel/.mantem", "");
  // With n as the counter seen here, n+1 is taken by a file and n+2 by a link, so the function
  // must settle on n+3. Drawing another name in between would shift these numbers.
  const Nome visto = Partes(GeraNomeArquivoTemporario("SCB"), "SCB");
  const auto nome = [&](int contador) { return "SCB" + visto.sorteados + std::to_string(contador) + ".tmp"; };
  pasta.CriaArquivo("c/Rel/" + nome(visto.contador + 1), "de outro");
  // The target is never created, so the link dangles; opening a file through it would bring the
  // target into being, which the last check would reveal.
  const std::string alvo = pasta.Caminho() + "/alvo";
  ASSERT_EQ(symlink(alvo.c_str(), (pasta.Raiz() + "/c/Rel/" + nome(visto.contador + 2)).c_str()), 0);

  CString caminho;
  ASSERT_EQ(CriaArquivoNomeTemporario("C:\\Rel\\", "SCB", caminho), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(caminho, ("C:\\Rel\\" + nome(visto.contador + 3)).c_str());
  EXPECT_TRUE(pasta.Existe("c/Rel/" + nome(visto.contador + 3)));
  EXPECT_EQ(pasta.LeArquivo("c/Rel/" + nome(visto.contador + 3)), "");
  EXPECT_EQ(pasta.LeArquivo("c/Rel/" + nome(visto.contador + 1)), "de outro");
  EXPECT_FALSE(std::filesystem::exists(alvo));
}

TEST(ArquivoTemporario, CriaNaPastaQueNaoExisteFalha) {
  RelogioVirtual relogio(kHoje);
  PastaTemporaria pasta;
  // The starting text shows that the output is cleared on failure rather than left alone.
  CString caminho("lixo");
  EXPECT_NE(CriaArquivoNomeTemporario("C:\\Falta\\", "SCB", caminho), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(caminho, "");
}

TEST(ArquivoTemporario, ArquivoNovoNaPastaTemporaria) {
  PastaTemporaria pasta;
  std::filesystem::create_directories(pasta.Raiz() + "/c/Temp");
  VariavelAmbiente temp("TRAVESSOL_TEMP", (pasta.Raiz() + "/c/Temp").c_str());
  EXPECT_EQ(GetPastaTemporaria(), "C:\\Temp\\");

  const struct {
    const char* prefixo;
    const char* esperado;
  } casos[] = {{"ABC", "C:\\\\Temp\\\\ABC[0-9A-F]+\\.TMP"}, {nullptr, "C:\\\\Temp\\\\QV[0-9A-F]+\\.TMP"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    const CString primeiro = GeraArquivoTemporario(caso.prefixo);
    const CString segundo = GeraArquivoTemporario(caso.prefixo);
    EXPECT_TRUE(std::regex_match(primeiro.Texto(), std::regex(caso.esperado))) << primeiro.Texto();
    EXPECT_NE(primeiro, segundo);
    // "C:\Temp\" has 8 characters, so substr(8) leaves the bare file name. The file must already
    // exist when its name is returned.
    EXPECT_TRUE(pasta.Existe("c/Temp/" + std::string(primeiro.Texto().substr(8))));
  }
}

}  // namespace
