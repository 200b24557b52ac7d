// The registry calls: a persistent hierarchical store of keys and typed
// values with the Win32 behaviour the system relies on.
//
// Keys live under the predefined roots; names are case-insensitive and keep
// the case they were created with; paths are backslash-separated; the empty
// or null value name is the key's default value. Every call answers a Win32
// error code. The store is one SQLite file named by TRAVESSOL_REGISTRO (see
// win32/RegistryStore.h), shared safely by several processes.
//
// Enumeration order: subkeys by name, compared without regard to case;
// values in the order they were first created (rewriting a value keeps its
// place).
//
//   HKEY chave = nullptr;
//   if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", 0, KEY_READ, &chave) == ERROR_SUCCESS) {
//     DWORD tamanho = 0;
//     RegQueryValueExA(chave, "Path", nullptr, nullptr, nullptr, &tamanho);
//     RegCloseKey(chave);
//   }
#pragma once

#include <cstdint>

#include "win32/LastError.h"
#include "win32/WinTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

// Predefined roots: always open; RegCloseKey on them succeeds and does nothing.
// HKEY_PERFORMANCE_DATA and HKEY_DYN_DATA hold nothing here: every other call
// on them answers ERROR_INVALID_HANDLE.
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000u});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001u});
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002u});
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003u});
inline HKEY const HKEY_PERFORMANCE_DATA = reinterpret_cast<HKEY>(std::uintptr_t{0x80000004u});
inline HKEY const HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(std::uintptr_t{0x80000005u});
inline HKEY const HKEY_DYN_DATA = reinterpret_cast<HKEY>(std::uintptr_t{0x80000006u});

// Access rights of a key handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// RegCreateKeyExA options and dispositions.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opening and creating. A null or empty subkey opens the key itself
// (RegOpenKeyA and RegCreateKeyA answer the same handle). RegCreateKey*
// creates every missing key along the path, which needs KEY_CREATE_SUB_KEY
// on `chave`. A handle holds exactly the rights asked for (RegOpenKeyA and
// RegCreateKeyA: KEY_ALL_ACCESS); reading needs KEY_QUERY_VALUE, writing
// KEY_SET_VALUE, listing subkeys KEY_ENUMERATE_SUB_KEYS, else the answer is
// ERROR_ACCESS_DENIED. Options other than REG_OPTION_NON_VOLATILE answer
// ERROR_INVALID_PARAMETER. Security attributes are not kept: pass null.
LONG RegOpenKeyA(HKEY chave, LPCSTR subchave, PHKEY resultado);
LONG RegOpenKeyExA(HKEY chave, LPCSTR subchave, DWORD opcoes, REGSAM acesso, PHKEY resultado);
LONG RegCreateKeyA(HKEY chave, LPCSTR subchave, PHKEY resultado);
LONG RegCreateKeyExA(HKEY chave, LPCSTR subchave, DWORD reservado, LPSTR classe, DWORD opcoes,
                     REGSAM acesso, const void* seguranca, PHKEY resultado, LPDWORD disposicao);
LONG RegCloseKey(HKEY chave);

// Values. With `dados` null and `tamanho` set, RegQueryValueExA answers the
// size; a buffer smaller than the value answers ERROR_MORE_DATA with the size
// needed and leaves the buffer untouched. RegSetValueExA keeps exactly the
// `tamanho` bytes given (for REG_SZ the caller counts the terminator).
LONG RegQueryValueExA(HKEY chave, LPCSTR nome, LPDWORD reservado, LPDWORD tipo, LPBYTE dados,
                      LPDWORD tamanho);
LONG RegSetValueExA(HKEY chave, LPCSTR nome, DWORD reservado, DWORD tipo, const BYTE* dados,
                    DWORD tamanho);
LONG RegDeleteValueA(HKEY chave, LPCSTR nome);

// Deletes a key that has no subkeys (a key with subkeys answers
// ERROR_ACCESS_DENIED). Handles still open on it answer ERROR_KEY_DELETED.
// As on Windows, the handle of the parent needs no particular right.
LONG RegDeleteKeyA(HKEY chave, LPCSTR subchave);

// Enumeration by index; past the end answers ERROR_NO_MORE_ITEMS. Name
// lengths go in with the buffer size in chars (terminator included) and come
// back without the terminator. Last-write times and classes are not kept:
// `ultimaEscrita` is never written, classes come back empty.
LONG RegEnumKeyA(HKEY chave, DWORD indice, LPSTR nome, DWORD tamanhoNome);
LONG RegEnumKeyExA(HKEY chave, DWORD indice, LPSTR nome, LPDWORD tamanhoNome, LPDWORD reservado,
                   LPSTR classe, LPDWORD tamanhoClasse, void* ultimaEscrita);
LONG RegEnumValueA(HKEY chave, DWORD indice, LPSTR nome, LPDWORD tamanhoNome, LPDWORD reservado,
                   LPDWORD tipo, LPBYTE dados, LPDWORD tamanhoDados);

// Counts and longest sizes of a key: subkeys, longest subkey name (chars,
// no terminator), values, longest value name (chars, no terminator), longest
// value data (bytes). Any pointer may be null.
LONG RegQueryInfoKeyA(HKEY chave, LPSTR classe, LPDWORD tamanhoClasse, LPDWORD reservado,
                      LPDWORD subchaves, LPDWORD maiorSubchave, LPDWORD maiorClasse, LPDWORD valores,
                      LPDWORD maiorNomeValor, LPDWORD maiorValor, LPDWORD tamanhoSeguranca,
                      void* ultimaEscrita);

// The names without the suffix, as the system calls them.
inline constexpr auto& RegOpenKey = RegOpenKeyA;
inline constexpr auto& RegOpenKeyEx = RegOpenKeyExA;
inline constexpr auto& RegCreateKey = RegCreateKeyA;
inline constexpr auto& RegCreateKeyEx = RegCreateKeyExA;
inline constexpr auto& RegQueryValueEx = RegQueryValueExA;
inline constexpr auto& RegSetValueEx = RegSetValueExA;
inline constexpr auto& RegDeleteValue = RegDeleteValueA;
inline constexpr auto& RegDeleteKey = RegDeleteKeyA;
inline constexpr auto& RegEnumKey = RegEnumKeyA;
inline constexpr auto& RegEnumKeyEx = RegEnumKeyExA;
inline constexpr auto& RegEnumValue = RegEnumValueA;
inline constexpr auto& RegQueryInfoKey = RegQueryInfoKeyA;
