// The help index's XML, read with libxml2: loading a document and reading a
// node's attributes as text or as an unsigned number.
//
//   DocumentoXml documento;
//   if (SUCCEEDED(CarregaXml(caminho, documento))) ... documento.Raiz() ...
//   DWORD id = LeAtributoNumero(no, "idHelp");
#pragma once

#include <memory>

#include "mfc/CString.h"
#include "win32/HResult.h"

struct _xmlDoc;
struct _xmlNode;
using NoXml = _xmlNode*;

class DocumentoXml {
public:
  NoXml Raiz() const;
  bool Carregado() const { return m_documento != nullptr; }

private:
  friend HRESULT CarregaXml(const char* caminho, DocumentoXml& documento);
  struct Libera {
    void operator()(_xmlDoc* documento) const;
  };
  std::unique_ptr<_xmlDoc, Libera> m_documento;
};

// The file (a Windows-form path) parsed without network access; entities it
// declares are replaced under the parser's limits on expansion. E_FAIL when
// it cannot be read, is not XML, declares an entity kept outside the file
// or expands past those limits.
HRESULT CarregaXml(const char* caminho, DocumentoXml& documento);
// The attribute's value; empty when the node or the attribute is missing.
CString LeAtributoTexto(NoXml no, const char* nome);
// The attribute's value as an unsigned 32-bit number (blanks around it
// allowed); 0 when missing or not a number.
DWORD LeAtributoNumero(NoXml no, const char* nome);
// The first element child and the next element sibling; null when none.
NoXml PrimeiroFilho(NoXml no);
NoXml ProximoIrmao(NoXml no);
CString NomeDoNo(NoXml no);
