/*
 * Maps 32-bit numbers to pointers in one process-wide table behind a reader-writer lock, and
 * builds the BSTR slot on top of it. The static methods stop null pointers and zero handles before
 * they reach the table, so 0 never becomes an entry. A slot keeps just the number; storing,
 * reading and freeing go through the table with the marker of the slot's type.
 */
#include "com/Handles.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

struct Entrada {
  void* ponteiro;
  TabelaHandles::Tipo tipo;
};

// Handles count up from 1; after a wrap, 0 and handles still live are skipped.
class Tabela {
 public:
  DWORD Aloca(void* ponteiro, TabelaHandles::Tipo tipo)
  {
    const std::unique_lock trava(mutex_);
    // With ultimo_ at 0xFFFFFFFF the increment wraps to 0, which is passed over, and 1 is tried
    // next.
    do {
      ++ultimo_;
    } while (ultimo_ == 0 || entradas_.count(ultimo_) != 0);
    entradas_.emplace(ultimo_, Entrada{ponteiro, tipo});
    return ultimo_;
  }

  void* Resolve(DWORD handle, TabelaHandles::Tipo tipo) const
  {
    const std::shared_lock trava(mutex_);
    const auto entrada = entradas_.find(handle);
    return entrada != entradas_.end() && entrada->second.tipo == tipo ? entrada->second.ponteiro : nullptr;
  }

  void* Libera(DWORD handle, TabelaHandles::Tipo tipo)
  {
    const std::unique_lock trava(mutex_);
    const auto entrada = entradas_.find(handle);
    // A handle of another type stays in the table. The search and the erase share one exclusive
    // lock, so of two threads that free the same handle just one gets the pointer.
    if (entrada == entradas_.end() || entrada->second.tipo != tipo)
      return nullptr;
    void* const ponteiro = entrada->second.ponteiro;
    entradas_.erase(entrada);
    return ponteiro;
  }

  LONG Vivos() const
  {
    const std::shared_lock trava(mutex_);
    return static_cast<LONG>(entradas_.size());
  }

 private:
  mutable std::shared_mutex mutex_;
  std::unordered_map<DWORD, Entrada> entradas_;
  DWORD ultimo_ = 0;
};

Tabela& TabelaDoProcesso()
{
  static Tabela tabela;
  return tabela;
}

}  // namespace

DWORD TabelaHandles::Aloca(void* ponteiro, Tipo tipo)
{
  return ponteiro == nullptr ? 0 : TabelaDoProcesso().Aloca(ponteiro, tipo);
}

void* TabelaHandles::Resolve(DWORD handle, Tipo tipo)
{
  return handle == 0 ? nullptr : TabelaDoProcesso().Resolve(handle, tipo);
}

void* TabelaHandles::Libera(DWORD handle, Tipo tipo)
{
  return handle == 0 ? nullptr : TabelaDoProcesso().Libera(handle, tipo);
}

LONG TabelaHandles::Vivos() { return TabelaDoProcesso().Vivos(); }

void BstrSlot::Guarda(BSTR texto)
{
  // Must come before the new handle is written, which would otherwise overwrite the only way to
  // the old text.
  Libera();
  PoeHandle(TabelaHandles::Aloca(texto, TabelaHandles::TipoDe<BstrSlot>()));
}

BSTR BstrSlot::Resolve() const
{
  return static_cast<BSTR>(TabelaHandles::Resolve(Handle(), TabelaHandles::TipoDe<BstrSlot>()));
}

void BstrSlot::Libera()
{
  // The table gives a pointer out once, so a second copy of the slot passes null here rather than
  // a text already freed.
  SysFreeString(static_cast<BSTR>(TabelaHandles::Libera(Handle(), TabelaHandles::TipoDe<BstrSlot>())));
  PoeHandle(0);
}
