// A second real process for tests of sharing between processes. The child
// runs its task at once: it takes what it must hold, tells the parent it is
// ready, and keeps holding until the parent lets it finish. The child ends
// with _exit, so it runs no destructor of the parent's objects.
//
//   OutroProcesso outro([&](OutroProcesso::Canal& canal) {
//     CArquivoRegistro arquivo;
//     if (arquivo.Abre(caminho, 'G', 10, FALSE) != 0) return false;
//     canal.Pronto();
//     canal.EsperaTermino();
//     return true;
//   });
//   ASSERT_TRUE(outro.EsperaPronto());
//   ...                                    // the file is held meanwhile
//   EXPECT_TRUE(outro.Termina());          // released and ended well
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

class OutroProcesso {
public:
  // The child's side of the two pipes.
  class Canal {
  public:
    void Pronto() const {
      const char byte = 1;
      while (write(m_pronto, &byte, 1) < 0 && errno == EINTR) {
      }
    }
    // Returns when the parent lets go (or ends).
    void EsperaTermino() const {
      char byte = 0;
      ssize_t lido;
      do {
        lido = read(m_termino, &byte, 1);
      } while (lido < 0 && errno == EINTR);
    }

  private:
    friend class OutroProcesso;
    Canal(int pronto, int termino) : m_pronto(pronto), m_termino(termino) {}
    int m_pronto;
    int m_termino;
  };

  // The child exits 0 when `tarefa` answers true.
  explicit OutroProcesso(const std::function<bool(const Canal&)>& tarefa) {
    int pronto[2] = {-1, -1};
    int termino[2] = {-1, -1};
    if (pipe(pronto) != 0 || pipe(termino) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      close(pronto[0]);
      close(termino[1]);
      const Canal canal(pronto[1], termino[0]);
      _exit(tarefa(canal) ? 0 : 1);
    }
    close(pronto[1]);
    close(termino[0]);
    m_pronto = pronto[0];
    m_termino = termino[1];
  }
  OutroProcesso(const OutroProcesso&) = delete;
  OutroProcesso& operator=(const OutroProcesso&) = delete;
  ~OutroProcesso() {
    Termina();
    if (m_pronto >= 0) close(m_pronto);
  }

  // True once the child said it is ready; false when it ended first.
  bool EsperaPronto() const {
    char byte = 0;
    ssize_t lido;
    do {
      lido = read(m_pronto, &byte, 1);
    } while (lido < 0 && errno == EINTR);
    return lido == 1;
  }

  // Lets the child finish and waits for it; true when it exited 0.
  bool Termina() {
    if (m_termino >= 0) close(m_termino);
    m_termino = -1;
    if (m_pid <= 0) return m_encerrouBem;
    int estado = 0;
    while (waitpid(m_pid, &estado, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    m_encerrouBem = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return m_encerrouBem;
  }

private:
  pid_t m_pid = -1;
  int m_pronto = -1;
  int m_termino = -1;
  bool m_encerrouBem = false;
};
