/*
 * Checks the process list, how a process name is derived from a path, and opening and terminating
 * a process by id. The main test starts a child under a known name, finds it in the list, kills it
 * through a handle and sees it gone. The child must be waited for before the list is read again or
 * its id is taken as unused.
 */
#include "win32/ListaProcessos.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>

#include "win32/tests/PastaTemporaria.h"
#include "win32/tests/ProcessoFilho.h"

namespace {

// Both id and name must match, so another process with the same name does not count.
bool Contem(const std::vector<ProcessoSistema>& lista, const std::string& nome, DWORD id) {
  return std::any_of(lista.begin(), lista.end(),
                     [&](const ProcessoSistema& p) { return p.id == id && p.nome == nome; });
}

// A copy of sleep under another name, so the name shows how it is derived.
std::string CopiaDeSleep(const PastaTemporaria& pasta, const std::string& nome) {
  const std::string destino = pasta.Raiz() + "/" + nome;
  std::filesystem::copy_file("/bin/sleep", destino);
  return destino;
}

}  // namespace

TEST(ListaProcessos, NomeSemPastaSemExtensaoEmMinusculas) {
  // Only the last extension is dropped, so "a.b.c" gives "a.b" and python3.11 loses its ".11". A
  // dot in a folder name does not count: "/pasta.x/SemExt" gives "semext".
  const struct {
    const char* caminho;
    const char* nome;
  } casos[] = {
      {"/opt/Mirdosa.EXE", "mirdosa"},   {"C:\\Apps\\Prog.exe", "prog"}, {"sleep", "sleep"},
      {"/usr/bin/python3.11", "python3"}, {"a.b.c", "a.b"},            {"/pasta.x/SemExt", "semext"},
      {"", ""},
  };
  for (const auto& caso : casos) EXPECT_EQ(NomeDeProcesso(caso.caminho), caso.nome) << caso.caminho;
}

TEST(ListaProcessos, AchaFilhoPeloNomeDoProgramaEOTermina) {
  PastaTemporaria pasta;
  // Sleeps for 30 seconds, long enough to be still running when it is listed and killed.
  ProcessoFilho filho({CopiaDeSleep(pasta, "Dorme.Exe"), "30"});

  const auto lista = ListaProcessosSistema();
  EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end(),
                             [](const ProcessoSistema& a, const ProcessoSistema& b) { return a.id < b.id; }));
  ASSERT_TRUE(Contem(lista, "dorme", filho.Id()));

  const HANDLE processo = OpenProcess(PROCESS_TERMINATE, FALSE, filho.Id());
  ASSERT_NE(processo, nullptr);
  EXPECT_TRUE(TerminateProcess(processo, static_cast<UINT>(-1)));
  EXPECT_TRUE(CloseHandle(processo));
  // The child ends by SIGKILL, so the exit code passed to TerminateProcess is not what the wait
  // reports. Waiting also removes the ended child from the system's process table before the list
  // is read again.
  EXPECT_EQ(filho.EsperaFim(), SIGKILL);
  EXPECT_FALSE(Contem(ListaProcessosSistema(), "dorme", filho.Id()));
}

TEST(ListaProcessos, ProcessoInexistenteNaoAbre) {
  ProcessoFilho filho({"/bin/true"});
  const DWORD id = filho.Id();
  // Until it is waited for, an ended child still holds its id and could be found.
  filho.EsperaFim();

  for (const DWORD invalido : {DWORD{0}, id}) {
    SetLastError(0);
    EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, invalido), nullptr) << invalido;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << invalido;
  }
}

TEST(ListaProcessos, TerminaComHandleQueNaoEDeProcessoFalha) {
  SetLastError(0);
  EXPECT_FALSE(TerminateProcess(nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}
