// Test support: a child process started from an argument vector and killed
// (if still running) and reaped when the object goes.
//
//   ProcessoFilho filho({"/bin/sleep", "30"});
//   DWORD id = filho.Id();
//   std::optional<int> sinal = filho.EsperaFim();   // the signal that ended it
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

class ProcessoFilho {
public:
  explicit ProcessoFilho(const std::vector<std::string>& argumentos) {
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("posix_spawn failed: " + argumentos.front());
  }
  ProcessoFilho(const ProcessoFilho&) = delete;
  ProcessoFilho& operator=(const ProcessoFilho&) = delete;
  ~ProcessoFilho() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    EsperaFim();
  }

  unsigned Id() const { return static_cast<unsigned>(m_pid); }

  // Waits for the end; the signal that ended the child, nothing when it
  // exited normally or was already reaped.
  std::optional<int> EsperaFim() {
    if (m_pid <= 0) return std::nullopt;
    int estado = 0;
    const pid_t fim = waitpid(m_pid, &estado, 0);
    m_pid = 0;
    if (fim <= 0 || !WIFSIGNALED(estado)) return std::nullopt;
    return WTERMSIG(estado);
  }

private:
  pid_t m_pid = 0;
};
