// Writes the fixtures and the demo generator cannot do without: a write the
// store refused ends the whole writing with std::runtime_error, whose text
// says who was writing and what.
//
//   ExigeFixture(armazem.Grava(registro), "a title");  // "fixture: the store refused a title"
#pragma once

#include <stdexcept>
#include <string>

inline void ExigeGravacao(bool gravado, const char* quem, const char* oque)
{
  if (!gravado)
    throw std::runtime_error(std::string(quem) + ": the store refused " + oque);
}

inline void ExigeFixture(bool gravado, const char* oque) { ExigeGravacao(gravado, "fixture", oque); }
inline void ExigeDemo(bool gravado, const char* oque) { ExigeGravacao(gravado, "demo", oque); }
