/*
 * Builds a GUID's text digit by digit, then widens that same text into a task-memory block for
 * callers who want OLECHARs.
 */
#include "com/Guid.h"

#include "com/MemoriaTarefa.h"

namespace {

void PoeHex(std::string& texto, DWORD valor, int digitos)
{
  static constexpr char kDigitos[] = "0123456789ABCDEF";
  // Starts at the highest digit, so leading zeros stay: 0x1F with 4 digits shifts by 12, 8, 4 and
  // 0 and gives "001F".
  for (int deslocamento = (digitos - 1) * 4; deslocamento >= 0; deslocamento -= 4)
    texto += kDigitos[(valor >> deslocamento) & 0xF];
}

}  // namespace

std::string TextoDoGuid(REFGUID guid)
{
  std::string texto;
  texto.reserve(38);
  texto += '{';
  PoeHex(texto, guid.Data1, 8);
  texto += '-';
  PoeHex(texto, guid.Data2, 4);
  texto += '-';
  PoeHex(texto, guid.Data3, 4);
  texto += '-';
  for (int i = 0; i < 8; ++i) {
    // The first two bytes of Data4 form a group of their own; the other six follow the hyphen.
    if (i == 2)
      texto += '-';
    PoeHex(texto, guid.Data4[i], 2);
  }
  texto += '}';
  return texto;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* texto)
{
  if (texto == nullptr)
    return E_INVALIDARG;
  const std::string estreito = TextoDoGuid(clsid);
  auto* largo = static_cast<OLECHAR*>(CoTaskMemAlloc((estreito.size() + 1) * sizeof(OLECHAR)));
  *texto = largo;
  if (largo == nullptr)
    return E_OUTOFMEMORY;
  // The text holds just ASCII characters, so widening them one by one is exact.
  for (std::size_t i = 0; i < estreito.size(); ++i)
    largo[i] = static_cast<OLECHAR>(estreito[i]);
  largo[estreito.size()] = u'\0';
  return S_OK;
}
