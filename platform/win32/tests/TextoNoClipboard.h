// Test support: text put on the clipboard as another program would, and
// the clipboard emptied again at the end of the scope.
//
//   const TextoNoClipboard copiado("23790.12345 60000.000000");
//   ... the user presses Ctrl+V ...
#pragma once

#include <cstring>

#include "win32/Clipboard.h"

class TextoNoClipboard {
public:
  explicit TextoNoClipboard(const char* texto) { Poe(texto); }
  ~TextoNoClipboard() { Poe(nullptr); }
  TextoNoClipboard(const TextoNoClipboard&) = delete;
  TextoNoClipboard& operator=(const TextoNoClipboard&) = delete;

private:
  static void Poe(const char* texto)
  {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    if (texto != nullptr) {
      const std::size_t tamanho = std::strlen(texto) + 1;
      const HGLOBAL bloco = GlobalAlloc(GMEM_MOVEABLE, tamanho);
      std::memcpy(GlobalLock(bloco), texto, tamanho);
      GlobalUnlock(bloco);
      SetClipboardData(CF_TEXT, bloco);
    }
    CloseClipboard();
  }
};
