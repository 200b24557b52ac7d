// The argument handling every server slot shares: reading a text argument
// (its first character, or all of it as CP1252 bytes), making a text to hand
// back, and clearing an out pointer before anything can fail.
//
//   Anula(ppBloco);                                   // *ppBloco = nullptr
//   const char tipo = PrimeiroCaractere(bsTipo);      // 'R', or 0 for a null text
//   *pTexto = NovoBstr(contas);                       // the caller frees it
#pragma once

#include <string>
#include <string_view>

#include "com/OleAuto.h"
#include "win32/CodePage.h"

// The first character of a text argument; 0 for a null or empty text or a
// character outside one byte.
inline char PrimeiroCaractere(BSTR texto)
{
  return texto == nullptr || SysStringLen(texto) == 0 || texto[0] > 0xFF ? '\0' : static_cast<char>(texto[0]);
}

// The text as CP1252 bytes; empty for a null text.
inline std::string TextoCp1252(BSTR texto)
{
  return texto == nullptr ? std::string() : Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
}

// A new BSTR of CP1252 bytes.
inline BSTR NovoBstr(std::string_view cp1252)
{
  const std::u16string texto = Cp1252ParaUtf16(cp1252);
  return SysAllocStringLen(texto.data(), static_cast<UINT>(texto.size()));
}

// Clears an out pointer when the caller gave one.
template <class T>
void Anula(T** saida)
{
  if (saida != nullptr)
    *saida = nullptr;
}
