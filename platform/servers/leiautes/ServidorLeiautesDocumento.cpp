/*
 * Turns the stored layout names of a kind into one automation string, converting the text between
 * UTF-16 and CP1252 at the boundary.
 */
#include "servers/leiautes/ServidorLeiautesDocumento.h"

#include <string>

#include "servers/leiautes/ArmazemLeiautes.h"
#include "win32/CodePage.h"

HRESULT ServidorLeiautesDocumento::Inicializa(BSTR modulo) { return sessao_.Inicializa(modulo, ArgumentosChamada()); }

HRESULT ServidorLeiautesDocumento::BuscaLeiautes(BSTR tipo, BSTR* nomes)
{
  return sessao_.Atende("BuscaLeiautes", ArgumentosChamada(), [&]() -> HRESULT {
    if (nomes == nullptr)
      return E_POINTER;
    *nomes = nullptr;
    const std::string textoTipo = tipo == nullptr ? std::string() : Utf16ParaCp1252(std::u16string_view(tipo, SysStringLen(tipo)));
    std::string lista;
    // The separator goes in before a name once the list has text: "A" and "B" give "A|B", with no
    // trailing bar.
    for (const std::string& nome : ArmazemLeiautes(sessao_.Db(), sessao_.Empresa()).LeNomes(textoTipo))
      lista += (lista.empty() ? "" : "|") + nome;
    const std::u16string largo = Cp1252ParaUtf16(lista);
    *nomes = SysAllocStringLen(largo.data(), static_cast<UINT>(largo.size()));
    // An empty list still allocates an empty string, so null here means that memory ran out.
    return *nomes != nullptr ? S_OK : E_OUTOFMEMORY;
  });
}
