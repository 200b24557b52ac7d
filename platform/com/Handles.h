// The process-wide table of 32-bit handles, and the 4-byte slots through
// which laid-out records hold a pointer or a BSTR.
//
// A record keeps the sizes and offsets of the original, where a pointer took
// 4 bytes: the slot holds a handle (0 = null) that the table maps to the
// pointer. Slots are plain data, so records stay trivially copyable; a copy
// shares the handle, and once any copy frees it the others resolve to null.
// A slot that is stored into must hold 0 or a handle of its own: records
// start zeroed (`REG_EXEMPLO reg{};`).
// Handles are not reused while the 32-bit counter has not wrapped, and a
// handle resolves only as the type it was stored with.
//
//   #pragma pack(push, 2)
//   struct REG_EXEMPLO { WORD codigo; BstrSlot nome; Ptr32<CY> valores; };
//   #pragma pack(pop)
//   reg.nome.Guarda(SysAllocString(u"Conta"));  // the slot owns the text
//   BSTR nome = reg.nome.Resolve();
//   reg.nome.Libera();                           // frees text and handle
#pragma once

#include <cstring>
#include <type_traits>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// The table itself, untyped. `tipo` is a marker the typed slots pass so that
// a handle resolves only as what it was stored as.
class TabelaHandles {
 public:
  using Tipo = const void*;

  // A new handle for `ponteiro`; 0 for a null pointer.
  static DWORD Aloca(void* ponteiro, Tipo tipo);
  // The pointer of a live handle stored with `tipo`; null otherwise.
  static void* Resolve(DWORD handle, Tipo tipo);
  // Ends a live handle stored with `tipo` and answers its pointer; null (and
  // nothing ended) otherwise. The pointee is not touched.
  static void* Libera(DWORD handle, Tipo tipo);
  // Handles allocated and not yet freed, for tests that look for leaks.
  static LONG Vivos();

  template <class T>
  static Tipo TipoDe()
  {
    static constexpr char marca = 0;
    return &marca;
  }
};

// What both slots hold: the handle in 4 bytes of byte alignment, so a packed
// record may place a slot at any offset. 0 = null.
class SlotHandle {
 public:
  DWORD Handle() const
  {
    DWORD handle;
    std::memcpy(&handle, bytes_, sizeof handle);
    return handle;
  }

 protected:
  void PoeHandle(DWORD handle) { std::memcpy(bytes_, &handle, sizeof handle); }

 private:
  BYTE bytes_[4];
};

// A pointer slot. The slot never owns the pointee: whoever allocated it
// frees it, after taking it back with Solta.
template <class T>
struct Ptr32 : SlotHandle {
  // Points the slot at `ponteiro` (null empties it); a handle it held before
  // is ended first.
  void Guarda(T* ponteiro)
  {
    Solta();
    PoeHandle(TabelaHandles::Aloca(const_cast<std::remove_cv_t<T>*>(ponteiro), TabelaHandles::TipoDe<T>()));
  }
  T* Resolve() const { return static_cast<T*>(TabelaHandles::Resolve(Handle(), TabelaHandles::TipoDe<T>())); }
  // Ends the handle, empties the slot and answers the pointer.
  T* Solta()
  {
    T* const ponteiro = static_cast<T*>(TabelaHandles::Libera(Handle(), TabelaHandles::TipoDe<T>()));
    PoeHandle(0);
    return ponteiro;
  }
};

// A BSTR slot. The slot owns its text: Libera frees it.
struct BstrSlot : SlotHandle {
  // Takes ownership of `texto` (null empties the slot); a text it held
  // before is freed first.
  void Guarda(BSTR texto);
  BSTR Resolve() const;
  // Frees the text and its handle and empties the slot.
  void Libera();
};

static_assert(sizeof(Ptr32<void>) == 4 && alignof(Ptr32<void>) == 1 && std::is_trivially_copyable_v<Ptr32<void>>);
static_assert(sizeof(BstrSlot) == 4 && alignof(BstrSlot) == 1 && std::is_trivially_copyable_v<BstrSlot>);
