// LeituraDoPedido: one snapshot for all the reads of a request. While one
// lives on a thread, each connection that thread reads keeps its read open
// from its first statement to the object's end, instead of taking and
// letting go the store's locks at every statement. A write on the thread
// (a statement that is not read-only, Execute, a write transaction) first
// ends every kept read, so the request sees its own writes. Only WAL stores
// keep reads: there a kept read never blocks a writer. A connection the
// threads share in turn (SqliteDb::Uso::Compartilhado) keeps none. A
// connection ends its kept read when it is closed or handed on (Solta), on
// the thread that read it.
//
//   HRESULT Atende(pedido) {
//     LeituraDoPedido leitura;  // one report's reads, one snapshot
//     return relatorio(pedido);
//   }
#pragma once

#include <cstdint>
#include <vector>

class SqliteDb;

class LeituraDoPedido {
 public:
  // An object inside another on the same thread adds nothing.
  LeituraDoPedido();
  ~LeituraDoPedido();
  LeituraDoPedido(const LeituraDoPedido&) = delete;
  LeituraDoPedido& operator=(const LeituraDoPedido&) = delete;

  // The request under way on this thread, numbered from 1 per thread; 0 when none.
  static std::uint64_t Numero();

  // What the connections call.
  static void AntesDeLer(const SqliteDb& db);
  static void AntesDeEscrever();
  static void Solta(const SqliteDb& db);

 private:
  void Mantem(const SqliteDb& db);
  void EncerraTodas();

  static thread_local LeituraDoPedido* atual_;
  static thread_local std::uint64_t ultimoNumero_;

  const bool externo_;  // the thread's first one
  std::uint64_t numero_ = 0;
  std::vector<const SqliteDb*> mantidas_;
};
