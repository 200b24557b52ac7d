// The document-types server over the store: one document type by code and
// the whole list as a task-memory block. A code that does not exist answers
// S_FALSE with the record zeroed; an empty list is a block of count 0.
//
//   IQVDocumento* documentos = new ServidorDocumento;
//   documentos->Inicializa(sessao);                  // REG_SESSAO_PS
//   BLOCO_LISTA<tagREG_CADDOCPS>* bloco = nullptr;
//   if (documentos->BuscaLista(&bloco) == S_OK) {
//     ... bloco->quantidade records at bloco->itens.Resolve() ...
//     CoTaskMemFree(bloco->itens.Solta());
//     CoTaskMemFree(bloco);
//   }
//   documentos->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVDocumento.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_DOCUMENTO = "Documento";

class ServidorDocumento final : public ObjetoCom<ServidorDocumento, IQVDocumento> {
 public:
  ServidorDocumento();
  static const IID& IidInterface() { return IID_IQVDocumento; }

  HRESULT Inicializa(REG_SESSAO_PS sessao) override;
  HRESULT Le(DWORD tipo, tagREG_CADDOCPS* registro, LONG zero) override;
  HRESULT BuscaLista(BLOCO_LISTA<tagREG_CADDOCPS>** bloco) override;

 private:
  SessaoServidor sessao_;
};
