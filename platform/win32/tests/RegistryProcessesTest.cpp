// Several processes on one store. Children are forked before this process
// opens the store, so none of them inherits an open database connection.
#include "win32/Registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "win32/RegistrySession.h"
#include "win32/SqliteDb.h"
#include "win32/TemporaryRegistry.h"

namespace {

// A pipe that holds back the children until the test lets them go.
class Largada {
 public:
  Largada() { EXPECT_EQ(pipe(fds_), 0); }
  ~Largada() {
    Solta();
    if (fds_[0] >= 0) close(fds_[0]);
  }
  // In a child: waits until the parent lets go.
  void Espera() const {
    char byte = 0;
    close(fds_[1]);
    while (read(fds_[0], &byte, 1) < 0 && errno == EINTR) {
    }
  }
  void Solta() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

// Runs `trabalho` in a child once `largada` lets go; the child exits 0 when
// it answers true.
pid_t Filho(const Largada& largada, const std::function<bool()>& trabalho) {
  const pid_t pid = fork();
  if (pid == 0) {
    largada.Espera();
    _exit(trabalho() ? 0 : 1);
  }
  EXPECT_GT(pid, 0);
  return pid;
}

bool TerminouBem(pid_t pid) {
  int estado = 0;
  while (waitpid(pid, &estado, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

constexpr int kProcessos = 4;  // three children and this process
constexpr DWORD kValoresPorProcesso = 150;

std::string NomeValor(int processo, DWORD numero) {
  return "P" + std::to_string(processo) + "-" + std::to_string(numero);
}

// Creates the shared key (racing the others), a subkey of its own and its
// share of values, one write transaction each; answers the first error.
LONG EscreveSuaParte(int processo) {
  HKEY chave = nullptr;
  LONG erro = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Concorrencia", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &chave, nullptr);
  HKEY propria = nullptr;
  if (erro == ERROR_SUCCESS) erro = RegCreateKeyA(chave, ("Processo " + std::to_string(processo)).c_str(), &propria);
  RegCloseKey(propria);
  for (DWORD numero = 0; erro == ERROR_SUCCESS && numero < kValoresPorProcesso; ++numero) {
    const DWORD valor = static_cast<DWORD>(processo) * 1000 + numero;
    erro = RegSetValueExA(chave, NomeValor(processo, numero).c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&valor), sizeof valor);
  }
  RegCloseKey(chave);
  return erro;
}

bool EscreveNoFilho(int processo) {
  const LONG erro = EscreveSuaParte(processo);
  if (erro != ERROR_SUCCESS) std::fprintf(stderr, "processo %d: erro %d\n", processo, static_cast<int>(erro));
  return erro == ERROR_SUCCESS;
}

TEST(RegistryProcessesTest, ConcurrentWritersLoseNothing) {
  TemporaryRegistry registro;
  Largada largada;
  std::vector<pid_t> filhos;
  for (int processo = 1; processo < kProcessos; ++processo)
    filhos.push_back(Filho(largada, [processo] { return EscreveNoFilho(processo); }));
  largada.Solta();
  EXPECT_EQ(EscreveSuaParte(0), ERROR_SUCCESS);
  for (const pid_t filho : filhos) EXPECT_TRUE(TerminouBem(filho));

  HKEY chave = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Concorrencia", 0, KEY_READ, &chave),
            ERROR_SUCCESS);
  DWORD subchaves = 0, valores = 0;
  ASSERT_EQ(RegQueryInfoKeyA(chave, nullptr, nullptr, nullptr, &subchaves, nullptr, nullptr, &valores, nullptr,
                             nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subchaves, static_cast<DWORD>(kProcessos));
  EXPECT_EQ(valores, kProcessos * kValoresPorProcesso);
  for (int processo = 0; processo < kProcessos; ++processo) {
    for (DWORD numero = 0; numero < kValoresPorProcesso; ++numero) {
      DWORD valor = 0, tamanho = sizeof valor;
      ASSERT_EQ(RegQueryValueExA(chave, NomeValor(processo, numero).c_str(), nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&valor), &tamanho),
                ERROR_SUCCESS)
          << NomeValor(processo, numero);
      EXPECT_EQ(valor, static_cast<DWORD>(processo) * 1000 + numero);
    }
  }
  RegCloseKey(chave);
}

// Opening a new store while another connection was writing to the file failed
// with ERROR_CANTOPEN: the switch to WAL answered "busy" at once, not waiting.
TEST(RegistryProcessesTest, OpeningWaitsWhileAnotherConnectionWritesTheFile) {
  TemporaryRegistry registro;
  SqliteDb outra(registro.Path());
  sqlite3_busy_timeout(outra.Handle(), 10000);  // its commit waits for our reads
  ASSERT_EQ(outra.Execute("CREATE TABLE outra(x); BEGIN IMMEDIATE;"), SQLITE_OK);
  std::thread escritor([&outra] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(outra.Execute("COMMIT"), SQLITE_OK);
  });
  HKEY chave = nullptr;
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Travessol", &chave), ERROR_SUCCESS);
  escritor.join();
  RegCloseKey(chave);
}

// Processes that open a store only to read it (a client looking up its
// server) took its write lock twice, for the schema and for the root, and
// queued behind each other and any writer.
TEST(RegistryProcessesTest, ReadingAStoreThatHasItsKeysTakesNoWriteLock) {
  TemporaryRegistry registro;
  HKEY criada = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "CLSID\\{1}\\LocalServer32", &criada), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(criada, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("/bin/servidor"), 14),
            ERROR_SUCCESS);
  RegCloseKey(criada);
  RegistrySession::Process().Reset();  // the next call opens the file anew

  SqliteDb escritor(registro.Path());
  ASSERT_EQ(escritor.Execute("BEGIN IMMEDIATE"), SQLITE_OK);
  HKEY chave = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{1}\\LocalServer32", 0, KEY_QUERY_VALUE, &chave), ERROR_SUCCESS);
  char programa[32] = {};
  DWORD tamanho = sizeof programa;
  EXPECT_EQ(RegQueryValueExA(chave, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(programa), &tamanho),
            ERROR_SUCCESS);
  EXPECT_STREQ(programa, "/bin/servidor");
  RegCloseKey(chave);
  EXPECT_EQ(escritor.Execute("COMMIT"), SQLITE_OK);
}

TEST(RegistryProcessesTest, KeyDeletedByAnotherProcessAnswersKeyDeleted) {
  TemporaryRegistry registro;
  Largada largada;
  const pid_t filho = Filho(largada, [] {
    HKEY travessol = nullptr;
    const bool certo = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", 0, KEY_ALL_ACCESS, &travessol) ==
                           ERROR_SUCCESS &&
                       RegDeleteKeyA(travessol, "Erros") == ERROR_SUCCESS;
    RegCloseKey(travessol);
    return certo;
  });

  HKEY erros = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Erros", &erros), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(erros, "Usuario", 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2), ERROR_SUCCESS);
  largada.Solta();
  ASSERT_TRUE(TerminouBem(filho));

  DWORD tamanho = 0;
  EXPECT_EQ(RegQueryValueExA(erros, "Usuario", nullptr, nullptr, nullptr, &tamanho), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(erros), ERROR_SUCCESS);
}

}  // namespace
