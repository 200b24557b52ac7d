// TextoCampo: a fixed text field of a laid-out record as a string, up to its
// terminator or the end of the field, whichever comes first.
//
//   REG_PORTADOR portador{};
//   CString nome = TextoCampo(portador.nome);
#pragma once

#include <cstring>

#include "mfc/CString.h"

template <std::size_t Tamanho>
CString TextoCampo(const char (&campo)[Tamanho])
{
  return CString(campo, static_cast<int>(strnlen(campo, Tamanho)));
}
