// FormatMessageA over the system's own message table: the texts of the Win32
// errors and HRESULTs the system can meet, in the English wording of Windows
// and ending in CR LF as there; LocalFree for the buffers it allocates.
//
// Only FORMAT_MESSAGE_FROM_SYSTEM is served. An HRESULT of the Win32 facility
// (0x8007xxxx) has the text of its Win32 code. The low byte of the flags is
// the line width: 0 keeps the text's line breaks; FORMAT_MESSAGE_MAX_WIDTH_MASK
// turns each of them into one blank; other widths are refused
// (ERROR_INVALID_PARAMETER). A code without a text answers 0 with
// ERROR_MR_MID_NOT_FOUND.
//
//   char* texto = nullptr;
//   if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER,
//                      nullptr, 5, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
//                      reinterpret_cast<LPSTR>(&texto), 0, nullptr) != 0) {
//     // texto == "Access is denied.\r\n"
//     LocalFree(texto);
//   }
#pragma once

#include <cstdarg>

#include "win32/WinTypes.h"

using HLOCAL = void*;

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;
constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;

constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD SUBLANG_SYS_DEFAULT = 0x02;
constexpr DWORD MAKELANGID(WORD primaria, WORD secundaria)
{
  return static_cast<DWORD>(secundaria) << 10 | primaria;
}

constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
constexpr DWORD ERROR_RESOURCE_LANG_NOT_FOUND = 1815;

// The number of characters stored, without the terminator; 0 on failure
// (GetLastError tells why). With FORMAT_MESSAGE_ALLOCATE_BUFFER `destino`
// is the address of a char* that receives a new buffer (free it with
// LocalFree) and `tamanho` its least size; otherwise `destino` holds
// `tamanho` characters with the terminator, and a text that does not fit
// answers 0 with ERROR_INSUFFICIENT_BUFFER. The language must be neutral
// or English (else ERROR_RESOURCE_LANG_NOT_FOUND). Inserts are never
// expanded: the table's texts have none.
DWORD FormatMessageA(DWORD flags, LPCVOID origem, DWORD idMensagem, DWORD idIdioma, LPSTR destino, DWORD tamanho,
                     va_list* argumentos);

// Frees a buffer of FormatMessageA; null is allowed. Answers null.
HLOCAL LocalFree(HLOCAL memoria);
