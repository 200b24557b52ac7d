// Reads the slot of an interface method from its member pointer, and checks
// a table of methods against the slots they must stand in.
//
//   ConfereSlots({{"Le", SlotDe(&IQVPortador::Le), 8}});
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The slot of a virtual method, read from its member pointer (Itanium ABI:
// one plus the byte offset of the method in the table).
template <class Metodo>
std::size_t SlotDe(Metodo metodo)
{
  static_assert(sizeof(Metodo) == 2 * sizeof(std::uintptr_t));
  std::uintptr_t partes[2];
  std::memcpy(partes, &metodo, sizeof partes);
  return (partes[0] - 1) / sizeof(void*);
}

struct CasoSlot {
  const char* metodo;
  std::size_t slot;
  std::size_t esperado;
};

inline void ConfereSlots(const std::vector<CasoSlot>& casos)
{
  for (const CasoSlot& caso : casos)
    EXPECT_EQ(caso.slot, caso.esperado) << caso.metodo;
}
