// Test support: the VEDROL program run as a child process with the test's
// environment plus some variables, its standard output read through a pipe.
//
//   ProcessoVedrol vedrol({"-RegServer"});
//   EXPECT_EQ(vedrol.Espera(10000), 0);     // exit status, -1 when it did not end
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// Owns the child and the read end of its output pipe. A child not yet collected is killed and
// reaped by the destructor, so a failed test leaves no process behind.
class ProcessoVedrol {
 public:
  explicit ProcessoVedrol(const std::vector<std::string>& argumentos, const std::vector<std::string>& ambiente = {})
  {
    int saida[2];
    // Neither end leaks into the child; the copy that dup2 puts on descriptor 1 does not carry the
    // flag and stays open there.
    if (pipe2(saida, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe");
    m_saida = saida[0];
    std::vector<std::string> textos{VEDROL_PROGRAMA};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    // argv and envp point into the strings of textos and variaveis, so both vectors must be
    // complete before the pointers are taken and must outlive the spawn.
    std::vector<char*> argv;
    for (std::string& texto : textos)
      argv.push_back(texto.data());
    argv.push_back(nullptr);
    // The extra variables go first, so a lookup that stops at the first match finds them ahead of
    // an inherited one of the same name.
    std::vector<std::string> variaveis(ambiente);
    for (char** variavel = environ; *variavel != nullptr; ++variavel)
      variaveis.emplace_back(*variavel);
    std::vector<char*> envp;
    for (std::string& variavel : variaveis)
      envp.push_back(variavel.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, saida[1], 1);
    const int erro = posix_spawn(&m_pid, VEDROL_PROGRAMA, &acoes, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acoes);
    // While the parent held this write end, read would never report the end of the child's output.
    close(saida[1]);
    if (erro != 0)
      throw std::runtime_error("posix_spawn");
  }
  ~ProcessoVedrol()
  {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    close(m_saida);
  }
  ProcessoVedrol(const ProcessoVedrol&) = delete;
  ProcessoVedrol& operator=(const ProcessoVedrol&) = delete;

  pid_t Pid() const { return m_pid; }

  // The exit status, or -1 when the process has not ended in time.
  int Espera(int milissegundos)
  {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(milissegundos);
    while (std::chrono::steady_clock::now() < limite) {
      int estado = 0;
      if (waitpid(m_pid, &estado, WNOHANG) == m_pid) {
        // Already reaped: the destructor must not signal a pid the system may have given to
        // another process.
        m_pid = 0;
        // Death by a signal is reported as shells do, so SIGKILL (9) gives 137.
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  // The next line of standard output ("" when none came in time).
  std::string Linha(int milissegundos)
  {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(milissegundos);
    for (;;) {
      // One read can bring several lines: "a\nb\n" returns "a" now and keeps "b\n" for the next
      // call, which then needs no wait.
      if (const std::size_t fim = m_lido.find('\n'); fim != std::string::npos) {
        std::string linha = m_lido.substr(0, fim);
        m_lido.erase(0, fim + 1);
        return linha;
      }
      const auto resta =
          std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
      pollfd espera{m_saida, POLLIN, 0};
      if (resta.count() <= 0 || poll(&espera, 1, static_cast<int>(resta.count())) <= 0)
        return {};
      char dados[256];
      const ssize_t lidos = read(m_saida, dados, sizeof dados);
      if (lidos <= 0)
        return {};
      m_lido.append(dados, static_cast<std::size_t>(lidos));
    }
  }

 private:
  pid_t m_pid = 0;
  int m_saida = -1;
  std::string m_lido;
};
