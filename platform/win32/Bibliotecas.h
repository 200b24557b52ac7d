// LoadLibraryA, GetProcAddress and FreeLibrary over a table of libraries
// by name. A name (any case, its folder ignored) that is in the table of
// built-in stand-ins gives that stand-in; "Shell32.dll" with
// "ShellExecuteExA" is built in, the suite's libraries register theirs
// (RegistraBiblioteca). Any other bare name "X.dll" is loaded with dlopen by
// its full path only: the file "X.so" (case-insensitive) in the folder of the
// running program; never through the library search path.
//
//   BibliotecaCarregada shell("Shell32.dll");        // freed at the end of the scope
//   auto* executa = shell.Entrada<BOOL(SHELLEXECUTEINFOA*)>("ShellExecuteExA");
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "win32/Modulo.h"
#include "win32/WinTypes.h"

constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// An entry's address: turn it back into the entry's own type before calling.
using FARPROC = void (*)();

template <class Funcao>
FARPROC ComoEntrada(Funcao* funcao)
{
  return reinterpret_cast<FARPROC>(funcao);
}
template <class Funcao>
Funcao* ComoFuncao(FARPROC entrada)
{
  return reinterpret_cast<Funcao*>(entrada);
}

// A built-in library: whether it can be loaded now, and its entries by name
// (null for an entry it does not have).
struct BibliotecaEmbutida {
  std::function<bool()> presente;
  std::function<FARPROC(std::string_view entrada)> entrada;
};

// Adds or replaces the stand-in of that file name ("Virantes.dll").
void RegistraBiblioteca(std::string nome, BibliotecaEmbutida biblioteca);
// Takes it out of the table; modules already loaded keep working.
void RemoveBiblioteca(std::string_view nome);

// The module, or null with ERROR_MOD_NOT_FOUND.
HMODULE LoadLibraryA(LPCSTR nome);
// The entry, or null with ERROR_PROC_NOT_FOUND (ERROR_INVALID_HANDLE for a
// module that is not loaded).
FARPROC GetProcAddress(HMODULE modulo, LPCSTR entrada);
// Each load is freed once; FALSE with ERROR_INVALID_HANDLE for a module that
// is not loaded.
BOOL FreeLibrary(HMODULE modulo);

// A library loaded for the life of the object.
class BibliotecaCarregada {
 public:
  explicit BibliotecaCarregada(LPCSTR nome) : modulo_(LoadLibraryA(nome)) {}
  ~BibliotecaCarregada()
  {
    if (modulo_ != nullptr)
      FreeLibrary(modulo_);
  }
  BibliotecaCarregada(const BibliotecaCarregada&) = delete;
  BibliotecaCarregada& operator=(const BibliotecaCarregada&) = delete;

  // Null when the library could not be loaded.
  HMODULE Modulo() const { return modulo_; }
  // The entry as its own type; null when the library or the entry is missing.
  template <class Funcao>
  Funcao* Entrada(LPCSTR nome) const
  {
    return modulo_ != nullptr ? ComoFuncao<Funcao>(GetProcAddress(modulo_, nome)) : nullptr;
  }

 private:
  HMODULE modulo_;
};
