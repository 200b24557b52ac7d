/*
 * Formats a trace text and hands it to the innermost live GravadorTraces, or drops it when there
 * is none. One global mutex guards the pointer to that recorder and is held during delivery, so a
 * recorder cannot be destroyed halfway through a trace. Each recorder guards its own texts with a
 * second mutex, taken after the global one.
 */
#include "sendavio/QVTraceNulo.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

std::mutex g_mutexGravador;
GravadorTraces* g_gravador = nullptr;

}  // namespace

void QVTraceNulo(const char* formato, ...)
{
  if (formato == nullptr) return;
  const std::lock_guard<std::mutex> trava(g_mutexGravador);
  if (g_gravador == nullptr) return;
  std::va_list argumentos;
  va_start(argumentos, formato);
  std::va_list copia;
  va_copy(copia, argumentos);
  // Measures first: "SetConta( %d )\n" with 7 needs 14 characters. This pass uses up its va_list,
  // hence the copy. A negative result, a formatting error, leaves an empty text to record.
  const int tamanho = std::vsnprintf(nullptr, 0, formato, copia);
  va_end(copia);
  std::string texto(tamanho > 0 ? static_cast<std::size_t>(tamanho) : 0, '\0');
  if (tamanho > 0) std::vsnprintf(texto.data(), texto.size() + 1, formato, argumentos);
  va_end(argumentos);
  g_gravador->Registra(std::move(texto));
}

GravadorTraces::GravadorTraces()
{
  const std::lock_guard<std::mutex> trava(g_mutexGravador);
  m_anterior = g_gravador;
  g_gravador = this;
}

GravadorTraces::~GravadorTraces()
{
  const std::lock_guard<std::mutex> trava(g_mutexGravador);
  g_gravador = m_anterior;
}

std::vector<std::string> GravadorTraces::Textos() const
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  return m_textos;
}

void GravadorTraces::Registra(std::string texto)
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  m_textos.push_back(std::move(texto));
}
