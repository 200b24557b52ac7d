#include "framework/ui/Xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstdlib>

#include "win32/Caminhos.h"

void DocumentoXml::Libera::operator()(_xmlDoc* documento) const { xmlFreeDoc(documento); }

NoXml DocumentoXml::Raiz() const { return m_documento ? xmlDocGetRootElement(m_documento.get()) : nullptr; }

HRESULT CarregaXml(const char* caminho, DocumentoXml& documento)
{
  documento.m_documento.reset();
  const std::optional<std::string> linux = ParaCaminhoLinux(caminho != nullptr ? caminho : "");
  if (!linux) return E_FAIL;
  xmlDoc* lido = xmlReadFile(linux->c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (lido == nullptr) return E_FAIL;
  documento.m_documento.reset(lido);
  return S_OK;
}

CString LeAtributoTexto(NoXml no, const char* nome)
{
  if (no == nullptr || nome == nullptr) return CString();
  xmlChar* valor = xmlGetProp(no, reinterpret_cast<const xmlChar*>(nome));
  if (valor == nullptr) return CString();
  const CString texto(reinterpret_cast<const char*>(valor));
  xmlFree(valor);
  return texto;
}

DWORD LeAtributoNumero(NoXml no, const char* nome)
{
  CString texto = LeAtributoTexto(no, nome);
  texto.TrimLeft();
  texto.TrimRight();
  if (texto.IsEmpty() || texto[0] == '-' || texto[0] == '+') return 0;
  errno = 0;
  char* fim = nullptr;
  const unsigned long long valor = std::strtoull(texto, &fim, 10);
  if (errno != 0 || *fim != '\0' || valor > 0xFFFFFFFFull) return 0;
  return static_cast<DWORD>(valor);
}

NoXml PrimeiroFilho(NoXml no)
{
  for (NoXml filho = no != nullptr ? no->children : nullptr; filho != nullptr; filho = filho->next)
    if (filho->type == XML_ELEMENT_NODE) return filho;
  return nullptr;
}

NoXml ProximoIrmao(NoXml no)
{
  for (NoXml irmao = no != nullptr ? no->next : nullptr; irmao != nullptr; irmao = irmao->next)
    if (irmao->type == XML_ELEMENT_NODE) return irmao;
  return nullptr;
}

CString NomeDoNo(NoXml no) { return no != nullptr ? CString(reinterpret_cast<const char*>(no->name)) : CString(); }
