// LinhaExecucao: a joinable thread with a stack of a chosen size (the
// threads that serve local-server connections run large report objects).
// The destructor joins; from the thread itself it detaches instead.
//
//   std::unique_ptr<LinhaExecucao> linha = LinhaExecucao::Inicia([] { ... }, PILHA_CONEXAO);
//   if (!linha) ... // no thread could be made
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <memory>

// Stack of a thread that serves a local-server connection: 8 MB.
constexpr std::size_t PILHA_CONEXAO = 8u * 1024u * 1024u;

class LinhaExecucao {
 public:
  // Runs `corpo` on a new thread; null when the thread cannot be made.
  static std::unique_ptr<LinhaExecucao> Inicia(std::function<void()> corpo, std::size_t tamanhoPilha);
  ~LinhaExecucao();
  LinhaExecucao(const LinhaExecucao&) = delete;
  LinhaExecucao& operator=(const LinhaExecucao&) = delete;

  // True on the thread itself.
  bool EhAtual() const;
  // Waits for the end of the thread (from the thread itself: detaches it).
  void Encerra();

 private:
  LinhaExecucao() = default;
  pthread_t id_{};
  bool ativa_ = false;
};
