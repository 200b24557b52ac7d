// QVTraceNulo, the suite's trace sink: a printf-like text that goes nowhere
// unless a GravadorTraces is alive, which then keeps every text (from any
// thread) so a test can read what was traced.
//
//   QVTraceNulo("SetConta( %d )\n", conta);
//
//   GravadorTraces traces;   // in a test
//   ... traces.Textos()[0] == "SetConta( 7 )\n"
#pragma once

#include <mutex>
#include <string>
#include <vector>

void QVTraceNulo(const char* formato, ...) __attribute__((format(printf, 1, 2)));

// While alive, receives the process's traces. Recorders nest: the
// destructor gives back the one in force.
class GravadorTraces {
 public:
  GravadorTraces();
  ~GravadorTraces();
  GravadorTraces(const GravadorTraces&) = delete;
  GravadorTraces& operator=(const GravadorTraces&) = delete;

  std::vector<std::string> Textos() const;
  // Used by QVTraceNulo.
  void Registra(std::string texto);

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_textos;
  GravadorTraces* m_anterior;
};
