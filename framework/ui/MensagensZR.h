// The numbered messages of module "ZR" that a dialog shows when it refuses
// an answer: the text of the module's message file, or a default text the
// caller keeps in a table when the file lacks the number. Each subsystem
// keeps its own numbers and table.
//
//   constexpr TextoPadraoMensagem TEXTOS[] = {{2160, "Informe quantas vezes ..."}};
//   constexpr MensagensZR MENSAGENS{TEXTOS};
//   MENSAGENS.Mostra(2160);
#pragma once

#include <span>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

struct TextoPadraoMensagem {
  WORD numero;
  const char* texto;
};

class MensagensZR {
public:
  constexpr explicit MensagensZR(std::span<const TextoPadraoMensagem> textosPadrao) : textosPadrao_(textosPadrao) {}

  // The message's text: the file's, else `textoPadrao` when given, else the
  // table's, else "Mensagem <numero>.".
  CString Texto(WORD numero, const char* textoPadrao = nullptr) const;
  // Shows it with the exclamation icon.
  void Mostra(WORD numero, const char* textoPadrao = nullptr) const;

private:
  std::span<const TextoPadraoMensagem> textosPadrao_;
};

// Shows a refusal that has no number, with the exclamation icon.
void MostraRecusa(const char* texto);
