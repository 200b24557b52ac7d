// Conversion between the narrow code pages the system meets and UTF-16:
// Windows-1252 (the ANSI code page, CP_ACP) and 850 (the OEM code page,
// CP_OEMCP), with the Win32 argument shapes, plus the text helpers used at
// the edges (automation strings, Linux terminal and logs).
//
//   int n = MultiByteToWideChar(CP_ACP, 0, "Sábado", -1, nullptr, 0);  // 7
//   std::u16string largo = Cp1252ParaUtf16("Sábado");
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_OEM_850 = 850;
constexpr UINT CP_WINDOWS_1252 = 1252;

// Every byte has a UTF-16 character (the five holes of 1252 map to the C1
// controls of the same value), so the count is always the input's.
// tamanhoOrigem -1: the text is terminated and the terminator is converted
// too. tamanhoDestino 0: answers the count without writing. Answers 0 with
// GetLastError set on an unknown code page, bad arguments
// (ERROR_INVALID_PARAMETER) or a short output (ERROR_INSUFFICIENT_BUFFER,
// nothing written). `flags` is accepted and ignored.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR origem, int tamanhoOrigem, LPWSTR destino,
                        int tamanhoDestino);

// The same shapes the other way. A character the code page lacks becomes
// `caractereOmissao` (its first byte; '?' when null) and sets *usouOmissao.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR origem, int tamanhoOrigem, LPSTR destino,
                        int tamanhoDestino, LPCSTR caractereOmissao, BOOL* usouOmissao);

std::u16string Cp1252ParaUtf16(std::string_view texto);
// Characters outside 1252 become '?'.
std::string Utf16ParaCp1252(std::u16string_view texto);
// For the Linux terminal and logs only: the system's own texts stay 1252.
std::string Cp1252ParaUtf8(std::string_view texto);
// From the terminal's UTF-8 into the system's 1252; characters outside 1252
// and malformed bytes become '?'.
std::string Utf8ParaCp1252(std::string_view texto);
