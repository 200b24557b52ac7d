/*
 * Passes a file piece on to the wrapped server first, and notes its name and size once the server
 * has accepted it.
 */
#include "RecPagAnotado.h"

#include <string_view>

#include "win32/CodePage.h"

HRESULT RecPagAnotado::GravaArquivo(LONG zero, BSTR nome, VARIANT bytes)
{
  const HRESULT resultado = m_servidor->GravaArquivo(zero, nome, bytes);
  if (FAILED(resultado)) return resultado;
  const std::string texto = Utf16ParaCp1252(std::u16string_view(nome, SysStringLen(nome)));
  // The name is compared with the last one noted, so pieces sent in a row add it once.
  if (m_arquivos.empty() || m_arquivos.back() != texto) m_arquivos.push_back(texto);
  m_pecas.push_back(bytes.parray != nullptr ? bytes.parray->rgsabound[0].cElements : 0);
  return resultado;
}
