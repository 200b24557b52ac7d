// The document-layouts server over the store: opened for a module code, it
// hands back the names of the module's layouts of a kind, separated by "|"
// (an empty text when the kind has none).
//
//   IQVLeiautesDocumento* servidor = new ServidorLeiautesDocumento;
//   servidor->Inicializa(modulo);              // "ZR"
//   servidor->BuscaLeiautes(tipo, &nomes);     // "ET" -> "Etiquetas 3x8|Mala direta"
//   servidor->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/SessaoServidor.h"
#include "servers/interfaces/IQVLeiautesDocumento.h"

inline constexpr std::string_view SERVIDOR_LEIAUTES_DOCUMENTO = "LeiautesDocumento";

class ServidorLeiautesDocumento final : public ObjetoCom<ServidorLeiautesDocumento, IQVLeiautesDocumento> {
 public:
  ServidorLeiautesDocumento() : sessao_(SERVIDOR_LEIAUTES_DOCUMENTO) {}
  static const IID& IidInterface() { return IID_IQVLeiautesDocumento; }

  HRESULT Inicializa(BSTR modulo) override;
  HRESULT BuscaLeiautes(BSTR tipo, BSTR* nomes) override;

 private:
  SessaoServidor sessao_;
};
