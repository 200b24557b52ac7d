/*
 * Keeps each document's classification as code page 1252 text and converts it from and to the
 * UTF-16 strings CContaFin exchanges, so Responde hands back what Guarda stored.
 */
#include "ui/classification/DlgClassificacaoHospedeiro.h"

#include "com/BstrPtr.h"
#include "win32/CodePage.h"

void ClassificacoesDoHospedeiro::Guarda(DWORD codigoMensal, CContaFin& conta)
{
  BSTR texto = nullptr;
  conta.MontaTexto(&texto);
  const BstrPtr dono(texto);
  m_textos[codigoMensal] =
      texto != nullptr ? Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto))) : std::string();
}

std::string ClassificacoesDoHospedeiro::Texto(DWORD codigoMensal) const
{
  // Looks up with find because operator[] would insert an empty entry for an unknown code, which a
  // const method cannot do.
  const auto achado = m_textos.find(codigoMensal);
  return achado != m_textos.end() ? achado->second : std::string();
}

LRESULT ClassificacoesDoHospedeiro::Responde(WPARAM wParam, LPARAM lParam) const
{
  auto* const conta = reinterpret_cast<CContaFin*>(wParam);
  if (conta == nullptr) return 0;
  const std::u16string largo = Cp1252ParaUtf16(Texto(static_cast<DWORD>(lParam)));
  const BstrPtr texto(SysAllocStringLen(largo.c_str(), static_cast<UINT>(largo.size())));
  conta->SetTexto(texto.get());
  return 1;
}
