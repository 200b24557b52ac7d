// TipoCobrancaSemServicos: the collection-kinds server (IQVTipoCobranca) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class TipoCobrancaDeTeste final : public ObjetoCom<TipoCobrancaDeTeste, TipoCobrancaSemServicos> {
//     static const IID& IidInterface() { return IID_IQVTipoCobranca; }
//     HRESULT Le(WORD codigo, _REG_DOCUMENTOPS* registro) override;
//   };
#pragma once

#include "servers/interfaces/IQVTipoCobranca.h"
#include "win32/HResult.h"

class TipoCobrancaSemServicos : public IQVTipoCobranca {
 public:
  HRESULT Inicializa(BSTR, WORD, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidade(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistros(BSTR, LONG, _REG_DOCUMENTOPS*) override { return E_NOTIMPL; }
  HRESULT Le(WORD, _REG_DOCUMENTOPS*) override { return E_NOTIMPL; }

 protected:
  TipoCobrancaSemServicos() = default;
  ~TipoCobrancaSemServicos() = default;
};
