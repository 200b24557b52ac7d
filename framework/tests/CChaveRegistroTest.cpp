/*
 * Checks a wrapper around registry keys: opening and creating keys under the program's branch of
 * the machine and user roots, typed reads that fall back to a default, listing, deletion and
 * static one-call forms. Every test first sets up a TemporaryRegistry, so what it writes stays
 * apart from other tests. Writes and openings return Windows error codes, while reads return the
 * value or the default. A wrapper owns its handle and closes it when destroyed, unless the handle
 * is detached or is a predefined root.
 */
#include "framework/CChaveRegistro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// Typed as LONG, like the results it is compared with, so the comparisons do not mix signed and
// unsigned.
constexpr LONG kOk = ERROR_SUCCESS;

std::vector<std::string> Nomes(const CStringArray& nomes) {
  std::vector<std::string> lista;
  for (int i = 0; i < nomes.GetSize(); ++i) lista.emplace_back(nomes[i].Texto());
  return lista;
}

TEST(CChaveRegistro, GravaELeDeVolta) {
  TemporaryRegistry registro;
  {
    // Lives in a block of its own, so the writing key is closed before another object reads the
    // values back.
    CChaveRegistro chave;
    ASSERT_EQ(chave.CriaMaquina("Teste"), kOk);
    EXPECT_EQ(chave.GravaString("Texto", "Sábado"), kOk);
    EXPECT_EQ(chave.GravaDWORD("Numero", 0xDEADBEEF), kOk);
    // The zeros in the middle show that binary data goes by its length and is not cut at a zero
    // byte.
    const BYTE dados[] = {1, 0, 2, 0, 3};
    EXPECT_EQ(chave.GravaBinario("Bytes", dados, sizeof dados), kOk);
  }
  CChaveRegistro chave;
  ASSERT_EQ(chave.AbreMaquina("Teste", FALSE), kOk);
  EXPECT_EQ(chave.LeString("Texto"), "Sábado");
  EXPECT_EQ(chave.LeDWORD("Numero", 7), 0xDEADBEEFu);
  EXPECT_EQ(chave.TipoValor("Texto"), REG_SZ);
  EXPECT_EQ(chave.TipoValor("Numero"), REG_DWORD);
  EXPECT_EQ(chave.TipoValor("Bytes"), REG_BINARY);
  EXPECT_EQ(chave.TipoValor("Falta"), 0u);
  BYTE lidos[8] = {};
  // Goes in as the room in the buffer, 8, and comes back as the bytes stored, 5.
  DWORD tamanho = sizeof lidos;
  EXPECT_EQ(chave.LeBinario("Bytes", lidos, &tamanho), kOk);
  EXPECT_EQ(tamanho, 5u);
  EXPECT_EQ(std::memcmp(lidos, "\1\0\2\0\3", 5), 0);

  // The string is stored with its terminator, under "SOFTWARE\Travessol\".
  HKEY bruta = nullptr;
  // The path differs in case from the one used at creation and must reach the same key.
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\TRAVESSOL\\teste", &bruta), kOk);
  // Takes over the raw handle just so that it is closed at the end of the test.
  const CChaveRegistro fecha(bruta);
  DWORD bytes = 0;
  EXPECT_EQ(RegQueryValueExA(bruta, "Texto", nullptr, nullptr, nullptr, &bytes), kOk);
  // Six characters of one byte each plus the terminator.
  EXPECT_EQ(bytes, 7u);
}

TEST(CChaveRegistro, LeiturasCaemNoPadrao) {
  TemporaryRegistry registro;
  {
    CChaveRegistro chave;
    ASSERT_EQ(chave.CriaUsuario("Teste"), kOk);
    // Eight bytes do not fit a DWORD; the read must return the default and not the first four
    // bytes, which would give 0.
    const BYTE oito[8] = {};
    chave.GravaBinario("Longo", oito, sizeof oito);
  }
  CChaveRegistro chave;
  ASSERT_EQ(chave.AbreUsuario("Teste", FALSE), kOk);
  EXPECT_EQ(chave.LeDWORD("Falta", 42), 42u);
  EXPECT_EQ(chave.LeDWORD("Longo", 42), 42u);  // more than 4 bytes
  EXPECT_EQ(chave.LeString("Falta", "padrao"), "padrao");
  // A null default is allowed and reads as an empty string.
  EXPECT_EQ(chave.LeString("Falta", nullptr), "");

  // Never opened: reads must give the default and counts must be 0, so callers may read without
  // checking the opening first.
  CChaveRegistro fechada;
  EXPECT_EQ(fechada.LeString("Longo", "padrao"), "padrao");
  EXPECT_EQ(fechada.LeDWORD("Longo", 9), 9u);
  EXPECT_EQ(fechada.QuantidadeValores(), 0u);
  EXPECT_EQ(CChaveRegistro::LeStringDe(HKEY_CURRENT_USER, "Nao\\Existe", "x", "padrao"), "padrao");
  EXPECT_EQ(CChaveRegistro::LeDWORDDe(HKEY_CURRENT_USER, "Nao\\Existe", "x", 5), 5u);
}

TEST(CChaveRegistro, GravaVazioConformeOFlag) {
  const struct {
    int gravaVazio;
    bool gravado;
  } casos[] = {{1, true}, {0, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.gravaVazio);
    // A new registry for each setting; otherwise the empty values written with flag 1 would still
    // be there when flag 0 is checked.
    TemporaryRegistry registro;
    CChaveRegistro chave;
    ASSERT_EQ(chave.CriaMaquina("Teste"), kOk);
    EXPECT_EQ(chave.GetGravaVazio(), 1);
    chave.SetGravaVazio(caso.gravaVazio);
    // With the flag at 0 the four empty writes below are skipped and still return success, so the
    // return code does not tell a caller whether the value exists.
    EXPECT_EQ(chave.GravaString("Vazio", ""), kOk);
    EXPECT_EQ(chave.GravaString("Nulo", nullptr), kOk);
    EXPECT_EQ(chave.GravaDWORD("Zero", 0), kOk);
    EXPECT_EQ(chave.GravaBinario("Nada", nullptr, 0), kOk);
    for (const char* nome : {"Vazio", "Nulo", "Zero", "Nada"}) {
      SCOPED_TRACE(nome);
      EXPECT_EQ(chave.TipoValor(nome) != 0, caso.gravado);
    }
    // Values that are not empty are written either way.
    EXPECT_EQ(chave.GravaString("Cheio", "x"), kOk);
    EXPECT_EQ(chave.GravaDWORD("Um", 1), kOk);
    EXPECT_EQ(chave.LeString("Cheio"), "x");
    EXPECT_EQ(chave.LeDWORD("Um", 0), 1u);
  }
}

TEST(CChaveRegistro, ListaSubchavesEValoresEmOrdem) {
  TemporaryRegistry registro;
  CChaveRegistro chave;
  ASSERT_EQ(chave.CriaMaquina("Lista"), kOk);
  // Created out of order on purpose, to show that the listing sorts.
  for (const char* sub : {"Beta", "alfa", "Gama longa"}) {
    CChaveRegistro filha;
    ASSERT_EQ(filha.CriaMaquina((std::string("Lista\\") + sub).c_str()), kOk);
  }
  chave.GravaString("Zeta", "1");
  chave.GravaDWORD("Alfa", 2);
  chave.GravaString("Nome mais longo", "3");

  EXPECT_EQ(chave.QuantidadeSubchaves(), 3u);
  EXPECT_EQ(chave.QuantidadeValores(), 3u);
  CStringArray nomes;
  // A leftover entry: the listing must replace the array's contents, not add to them.
  nomes.Add("sobra");
  chave.ListaSubchaves(nomes);
  // Subkeys come back sorted without regard to case, "alfa" before "Beta", although "Beta" was
  // created first. Values keep the order in which they were written.
  EXPECT_EQ(Nomes(nomes), (std::vector<std::string>{"alfa", "Beta", "Gama longa"}));
  chave.ListaValores(nomes);
  EXPECT_EQ(Nomes(nomes), (std::vector<std::string>{"Zeta", "Alfa", "Nome mais longo"}));

  EXPECT_EQ(chave.ApagaValores(), kOk);
  chave.ListaValores(nomes);
  EXPECT_TRUE(Nomes(nomes).empty());
  EXPECT_EQ(chave.ApagaSubchave("alfa"), kOk);
  // Clearing the values left the three subkeys alone; deleting "alfa" then leaves two.
  EXPECT_EQ(chave.QuantidadeSubchaves(), 2u);

  CChaveRegistro fechada;
  // Listing a closed key must also empty the array, or the caller would take old names for its
  // result.
  nomes.Add("sobra");
  fechada.ListaSubchaves(nomes);
  EXPECT_EQ(nomes.GetSize(), 0);
}

TEST(CChaveRegistro, ExpandeSoComOFlag) {
  TemporaryRegistry registro;
  VariavelAmbiente temp("TEMP", "C:\\Temp");
  CChaveRegistro chave;
  ASSERT_EQ(chave.CriaMaquina("Teste"), kOk);
  const char texto[] = "%TEMP%\\x";
  // GravaString stores REG_SZ, so the expandable type has to be written through the API. `sizeof
  // texto` is 9: eight characters and the terminator.
  ASSERT_EQ(RegSetValueExA(chave.GetHandle(), "Expande", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(texto),
                           sizeof texto),
            kOk);
  chave.GravaString("Simples", texto);
  EXPECT_EQ(chave.LeString("Expande", nullptr, TRUE), "C:\\Temp\\x");
  EXPECT_EQ(chave.LeString("Expande", nullptr, FALSE), "%TEMP%\\x");
  EXPECT_EQ(chave.LeString("Simples", nullptr, TRUE), "%TEMP%\\x");  // REG_SZ is never expanded
  EXPECT_EQ(CChaveRegistro::LeStringDe(HKEY_LOCAL_MACHINE, "Software\\Travessol\\Teste", "Expande", nullptr, TRUE),
            "C:\\Temp\\x");
}

TEST(CChaveRegistro, RaizPredefinidaNuncaEFechada) {
  TemporaryRegistry registro;
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "Raiz", "v", "1"), kOk);
  {
    // The root gets into a wrapper in two ways, through the constructor with an explicit Fecha and
    // through SetHandle with the destructor. Neither may close it, as the read through the same
    // root afterwards confirms.
    CChaveRegistro raiz(HKEY_LOCAL_MACHINE);
    raiz.Fecha();
    EXPECT_FALSE(raiz.EstaAberta());
  }
  {
    CChaveRegistro raiz;
    raiz.SetHandle(HKEY_LOCAL_MACHINE);
  }
  EXPECT_EQ(CChaveRegistro::LeStringDe(HKEY_LOCAL_MACHINE, "Raiz", "v"), "1");
}

TEST(CChaveRegistro, DesanexaEntregaAChaveAberta) {
  TemporaryRegistry registro;
  ASSERT_EQ(CChaveRegistro::GravaDWORDEm(HKEY_CURRENT_USER, "Software\\Travessol\\Ipc", "IpcChildId", 1234), kOk);
  HKEY solta = nullptr;
  {
    CChaveRegistro chave;
    ASSERT_EQ(chave.AbreUsuario("Ipc", TRUE), kOk);
    // The handle now belongs to the caller. The wrapper forgets it, so its destructor at the end
    // of the block has nothing to close.
    solta = chave.Desanexa();
    EXPECT_FALSE(chave.EstaAberta());
  }
  // Still open after the wrapper is gone; the adopting wrapper closes it.
  CChaveRegistro adota(solta);
  EXPECT_EQ(adota.LeDWORD("IpcChildId", 0), 1234u);
  EXPECT_EQ(adota.GetHandle(), solta);
}

TEST(CChaveRegistro, ConvenienciasEstaticas) {
  TemporaryRegistry registro;
  constexpr char kSub[] = "Software\\Travessol\\Sarvo Email\\Config";
  // No key was created beforehand: the static write makes the whole path.
  EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_CURRENT_USER, kSub, "Servidor", "smtp"), kOk);
  EXPECT_EQ(CChaveRegistro::GravaDWORDEm(HKEY_CURRENT_USER, kSub, "Porta", 587), kOk);
  EXPECT_EQ(CChaveRegistro::LeStringDe(HKEY_CURRENT_USER, kSub, "Servidor"), "smtp");
  EXPECT_EQ(CChaveRegistro::LeDWORDDe(HKEY_CURRENT_USER, kSub, "Porta", 0), 587u);
  EXPECT_EQ(CChaveRegistro::ApagaValorDe(HKEY_CURRENT_USER, kSub, "Porta"), kOk);
  EXPECT_EQ(CChaveRegistro::LeDWORDDe(HKEY_CURRENT_USER, kSub, "Porta", 25), 25u);
  // The second deletion finds no value. A missing key gives the same code, so the result does not
  // tell the two cases apart.
  EXPECT_EQ(CChaveRegistro::ApagaValorDe(HKEY_CURRENT_USER, kSub, "Porta"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(CChaveRegistro::ApagaValorDe(HKEY_CURRENT_USER, "Nao\\Existe", "x"),
            static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  // Not in the other root.
  EXPECT_EQ(CChaveRegistro::LeStringDe(HKEY_LOCAL_MACHINE, kSub, "Servidor", "nada"), "nada");
}

TEST(CChaveRegistro, AbreSoLeituraNaoGrava) {
  TemporaryRegistry registro;
  CChaveRegistro chave;
  ASSERT_EQ(chave.CriaMaquina("Teste"), kOk);
  // The same object is opened again while it holds a writable key; the new opening replaces both
  // the handle and its access.
  ASSERT_EQ(chave.AbreMaquina("Teste", FALSE), kOk);
  EXPECT_NE(chave.GravaString("x", "1"), kOk);
  ASSERT_EQ(chave.AbreMaquina("Teste", TRUE), kOk);
  EXPECT_EQ(chave.GravaString("x", "1"), kOk);
  // The object held "Teste" until now. A failed opening must leave it closed, so that later writes
  // do not land in the earlier key.
  EXPECT_EQ(chave.AbreMaquina("Falta", FALSE), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(chave.EstaAberta());
}

}  // namespace
