/*
 * Narrows an automation string to Windows-1252 by its stored length; null gives empty text.
 */
#include "ui/treasury/TextosRegistro.h"

#include <string_view>

#include "win32/CodePage.h"

CString TextoDaAutomacao(BSTR texto)
{
  if (texto == nullptr) return CString();
  return CString(Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto))).c_str());
}
