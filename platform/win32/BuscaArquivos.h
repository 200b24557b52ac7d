// The runtime's file search: _findfirst, _findnext and _findclose over a
// Windows-form mask ("C:\Apps\YH\*.*", "fobrina.exe"). The folder part is
// mapped by win32/Caminhos.h; the name part matches without regard to case,
// '*' standing for any run of characters and '?' for one ("*.*" matches
// every name, also one without a dot). "." and ".." come first when they
// match; the other entries follow in case-insensitive order.
//
//   _finddata_t dados;
//   intptr_t busca = _findfirst("C:\\Apps\\YH\\*.exe", &dados);
//   if (busca != -1) { ... _findnext(busca, &dados) ...; _findclose(busca); }
#pragma once

#include <cstdint>
#include <ctime>

#include "win32/WinTypes.h"

constexpr unsigned _A_NORMAL = 0x00;
constexpr unsigned _A_RDONLY = 0x01;
constexpr unsigned _A_SUBDIR = 0x10;

struct _finddata_t {
  unsigned attrib = 0;
  std::time_t time_create = 0;
  std::time_t time_access = 0;
  std::time_t time_write = 0;
  DWORD size = 0;  // a file larger than 4 GB reads as 0xFFFFFFFF
  char name[260] = {};
};

// The search of the mask and its first entry; -1 with errno ENOENT when
// nothing matches or the folder does not exist, EINVAL for a null argument.
std::intptr_t _findfirst(const char* mascara, _finddata_t* dados);
// 0 and the next entry; -1 with errno ENOENT at the end, EINVAL for a
// handle that is not an open search.
int _findnext(std::intptr_t busca, _finddata_t* dados);
// 0, or -1 with errno EINVAL for a handle that is not an open search.
int _findclose(std::intptr_t busca);
