// The commercial documents server over the store: the order or invoice of
// a monthly code, with its items and the codes of the documents related to
// it, for the company of Inicializa.
//
// A code without a document answers S_FALSE and no result, as does a store
// made before it kept commercial documents.
//
//   IQVDocumentosComerciais* servidor = new ServidorComercial;
//   servidor->Inicializa(sessao);
//   servidor->BuscaDocumento(chave, &documento);
//   servidor->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/SessaoServidor.h"
#include "servers/interfaces/IQVDocumentosComerciais.h"

inline constexpr std::string_view SERVIDOR_COMERCIAL = "DocumentosComerciais";

class ServidorComercial final : public ObjetoCom<ServidorComercial, IQVDocumentosComerciais> {
 public:
  ServidorComercial();
  static const IID& IidInterface() { return IID_IQVDocumentosComerciais; }

  HRESULT Inicializa(REG_INICIALIZA_COMERCIAL sessao) override;
  HRESULT BuscaDocumento(REG_CHAVE_DOCUMENTO_COMERCIAL chave, REG_DOCUMENTO_COMERCIAL** documento) override;

 private:
  SessaoServidor sessao_;
  bool temTabela_ = false;
};
