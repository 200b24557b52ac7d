/*
 * Loads an XML file through libxml2 and walks its elements and attributes. The NoXml pointers
 * belong to the document's tree and are valid only while the DocumentoXml holds it. The readers
 * accept a null node and answer empty, 0 or null, so lookups can be chained without checks in
 * between.
 */
#include "framework/ui/Xml.h"

#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "win32/Caminhos.h"

void DocumentoXml::Libera::operator()(_xmlDoc* documento) const { xmlFreeDoc(documento); }

NoXml DocumentoXml::Raiz() const { return m_documento ? xmlDocGetRootElement(m_documento.get()) : nullptr; }

namespace {

// NONET stops network fetches, not local files, which is why CarregaXml checks for external
// entities itself. The other two keep the parser silent, so a failure shows as a null document.
constexpr int OPCOES_LEITURA = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct EntidadesDeclaradas {
  bool alguma = false;
  bool externa = false;
};

void ConfereEntidade(void* entidade, void* declaradas, const xmlChar*)
{
  auto& achadas = *static_cast<EntidadesDeclaradas*>(declaradas);
  achadas.alguma = true;
  const xmlEntityType tipo = static_cast<const xmlEntity*>(entidade)->etype;
  // Anything but the two internal kinds counts as external, whether a general or a parameter
  // entity.
  if (tipo != XML_INTERNAL_GENERAL_ENTITY && tipo != XML_INTERNAL_PARAMETER_ENTITY) achadas.externa = true;
}

EntidadesDeclaradas Entidades(const xmlDoc& documento)
{
  EntidadesDeclaradas achadas;
  const xmlDtd* dtd = documento.intSubset;
  if (dtd == nullptr) return achadas;
  // General entities (&e;) and parameter entities (%p;) are kept in separate tables, and either
  // may be null.
  for (void* tabela : {dtd->entities, dtd->pentities})
    if (tabela != nullptr) xmlHashScan(static_cast<xmlHashTablePtr>(tabela), ConfereEntidade, &achadas);
  return achadas;
}

xmlDoc* Le(const std::string& bytes, const char* caminho, int opcoes)
{
  return xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), caminho, nullptr, opcoes);
}

}  // namespace

HRESULT CarregaXml(const char* caminho, DocumentoXml& documento)
{
  // Dropped first, so a failed load leaves the document empty instead of holding the former tree.
  documento.m_documento.reset();
  const std::optional<std::string> linux = ParaCaminhoLinux(caminho != nullptr ? caminho : "");
  if (!linux) return E_FAIL;
  std::ifstream arquivo(*linux, std::ios::binary);
  if (!arquivo) return E_FAIL;
  const std::string bytes{std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
  // xmlReadMemory takes the size as an int; a larger file is refused before the cast in Le could
  // cut its size.
  if (arquivo.bad() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return E_FAIL;

  // Read first with entities left as references: nothing outside the file
  // is loaded. A reference left in an attribute would be expanded without
  // limit when the attribute is read, so a document that declares entities
  // is read again with them replaced, under the parser's own limits on
  // expansion; one that declares an entity kept outside the file is refused.
  std::unique_ptr<xmlDoc, DocumentoXml::Libera> lido(Le(bytes, linux->c_str(), OPCOES_LEITURA));
  if (!lido) return E_FAIL;
  const EntidadesDeclaradas entidades = Entidades(*lido);
  if (entidades.externa) return E_FAIL;
  if (entidades.alguma) {
    lido.reset(Le(bytes, linux->c_str(), OPCOES_LEITURA | XML_PARSE_NOENT));
    if (!lido) return E_FAIL;
  }
  documento.m_documento = std::move(lido);
  return S_OK;
}

CString LeAtributoTexto(NoXml no, const char* nome)
{
  if (no == nullptr || nome == nullptr) return CString();
  xmlChar* valor = xmlGetProp(no, reinterpret_cast<const xmlChar*>(nome));
  if (valor == nullptr) return CString();
  const CString texto(reinterpret_cast<const char*>(valor));
  // xmlGetProp returns a new copy, which must be given back with xmlFree once the CString holds
  // the text.
  xmlFree(valor);
  return texto;
}

DWORD LeAtributoNumero(NoXml no, const char* nome)
{
  CString texto = LeAtributoTexto(no, nome);
  texto.TrimLeft();
  texto.TrimRight();
  // strtoull would accept a sign and wrap a negative number round to a positive one, so signs are
  // refused here.
  if (texto.IsEmpty() || texto[0] == '-' || texto[0] == '+') return 0;
  errno = 0;
  char* fim = nullptr;
  const unsigned long long valor = std::strtoull(texto, &fim, 10);
  // "2340" gives 2340, "12a" stops at the a and gives 0, and 4294967296, one past 32 bits, gives
  // 0. A caller cannot tell these from a stored 0.
  if (errno != 0 || *fim != '\0' || valor > 0xFFFFFFFFull) return 0;
  return static_cast<DWORD>(valor);
}

NoXml PrimeiroFilho(NoXml no)
{
  // Blanks between tags and comments are nodes too, so anything that is not an element is passed
  // over.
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
