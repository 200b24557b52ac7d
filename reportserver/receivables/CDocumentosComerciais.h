// CDocumentosComerciais: the commercial documents server as the commission
// reports use it: created (retried while unavailable) and initialised with
// the session once, then asked for the order or invoice of a monthly code,
// each code once (the answer is kept while the object lives). When it
// cannot be created or initialised it stays unavailable and every query
// answers nothing.
//
//   CDocumentosComerciais comercial;
//   comercial.Cria(empresa, usuario, sessao);
//   DocumentoComercialLido lido;
//   if (comercial.Busca(codigo, lido) == S_OK) ... lido.registro.numero, lido.codigos ...
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "framework/CInterfacePtr.h"
#include "servers/interfaces/IQVDocumentosComerciais.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// A document as read: its record with the pointer slots empty, and the
// monthly codes of its related documents.
struct DocumentoComercialLido {
  REG_DOCUMENTO_COMERCIAL registro{};
  std::vector<LONG> codigos;
};

// What a title's origin names in the commercial module.
enum class OrigemComercial { Nenhuma, Pedido, NotaFiscal };

// The monthly code of the order or invoice a title's origin (its key, a
// monthly code, and its module) names, read back from the origin's text;
// 0 with OrigemComercial::Nenhuma for any other origin.
DWORD CodigoComercialDaOrigem(DWORD chaveOrigem, BYTE modulo, OrigemComercial& origem);

class CDocumentosComerciais {
 public:
  // Creates and initialises the server; its result (the server stays
  // unavailable on a failure).
  HRESULT Cria(const char* empresa, WORD usuario, LONG sessao);
  void Libera()
  {
    m_servidor.Release();
    m_lidos.clear();
  }
  bool Disponivel() const { return m_servidor.GetInterfacePtr() != nullptr; }

  // S_OK with the document, or what the server answered (S_FALSE: none);
  // E_UNEXPECTED when the server is unavailable.
  HRESULT Busca(LONG codigoMensal, DocumentoComercialLido& documento);

 private:
  HRESULT LeDoServidor(LONG codigoMensal, DocumentoComercialLido& documento);

  CInterfacePtr<IQVDocumentosComerciais, IID_IQVDocumentosComerciais> m_servidor;
  std::map<LONG, std::pair<HRESULT, DocumentoComercialLido>> m_lidos;
};
