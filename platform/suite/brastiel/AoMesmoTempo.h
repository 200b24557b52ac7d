// AoMesmoTempo: runs faz(0) ... faz(tarefas - 1) on up to `linhas` threads,
// the calling one among them, each thread taking the next task left. A
// task's exception is kept in its place of the answer (null when it ended
// well), for the caller to look at in the tasks' order; fewer threads than
// asked are used when the system gives no more.
//
//   const auto excecoes = AoMesmoTempo(partes, 4, [&](std::size_t parte) { Formata(parte); });
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

template <class Faz>
std::vector<std::exception_ptr> AoMesmoTempo(std::size_t tarefas, std::size_t linhas, Faz&& faz) {
  std::vector<std::exception_ptr> excecoes(tarefas);
  std::atomic<std::size_t> proxima{0};
  const auto fazOsQueRestam = [&] {
    for (std::size_t tarefa = proxima++; tarefa < tarefas; tarefa = proxima++) {
      try {
        faz(tarefa);
      } catch (...) {
        excecoes[tarefa] = std::current_exception();
      }
    }
  };
  const std::size_t processadores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t ajudantes = std::min({tarefas, processadores, linhas}) - std::min<std::size_t>(tarefas, 1);
  std::vector<std::jthread> threads;
  try {
    for (std::size_t i = 0; i < ajudantes; ++i) threads.emplace_back(fazOsQueRestam);
  } catch (const std::system_error&) {
    // Fewer threads: those made and this one do them all.
  }
  fazOsQueRestam();
  return excecoes;
}
