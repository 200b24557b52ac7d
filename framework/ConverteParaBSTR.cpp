#include "framework/ConverteParaBSTR.h"

#include "win32/CodePage.h"

BSTR ConverteParaBSTR(const char* texto, int tamanho) {
  if (texto == nullptr || tamanho < -1) return nullptr;
  if (tamanho == 0) return SysAllocStringLen(nullptr, 0);
  const int contados = MultiByteToWideChar(CP_ACP, 0, texto, tamanho, nullptr, 0);
  if (contados <= 0) return nullptr;
  // With -1 the count includes the terminator, which the string holds itself.
  const int caracteres = tamanho == -1 ? contados - 1 : contados;
  BSTR convertido = SysAllocStringLen(nullptr, static_cast<UINT>(caracteres));
  if (convertido == nullptr || caracteres == 0) return convertido;
  // The ANSI code page has one character per byte: the bytes before the
  // terminator fill the string exactly.
  const int bytes = tamanho == -1 ? caracteres : tamanho;
  if (MultiByteToWideChar(CP_ACP, 0, texto, bytes, convertido, caracteres) != caracteres) {
    SysFreeString(convertido);
    return nullptr;
  }
  return convertido;
}
