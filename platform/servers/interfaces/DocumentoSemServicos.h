// DocumentoSemServicos: the document-kinds server (IQVDocumento) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class DocumentoDeTeste final : public ObjetoCom<DocumentoDeTeste, DocumentoSemServicos> {
//     static const IID& IidInterface() { return IID_IQVDocumento; }
//     HRESULT BuscaLista(BLOCO_LISTA<tagREG_CADDOCPS>** bloco) override;
//   };
#pragma once

#include "servers/interfaces/IQVDocumento.h"
#include "win32/HResult.h"

class DocumentoSemServicos : public IQVDocumento {
 public:
  HRESULT Inicializa(REG_SESSAO_PS) override { return E_NOTIMPL; }
  HRESULT Le(DWORD, tagREG_CADDOCPS*, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaLista(BLOCO_LISTA<tagREG_CADDOCPS>**) override { return E_NOTIMPL; }

 protected:
  DocumentoSemServicos() = default;
  ~DocumentoSemServicos() = default;
};
