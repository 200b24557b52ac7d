// PortadorSemServicos: the portadores server (IQVPortador) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class PortadorDeTeste final : public ObjetoCom<PortadorDeTeste, PortadorSemServicos> {
//     static const IID& IidInterface() { return IID_IQVPortador; }
//     HRESULT BuscaQuantidade(LONG* quantidade) override;
//   };
#pragma once

#include "servers/interfaces/IQVPortador.h"
#include "win32/HResult.h"

class PortadorSemServicos : public IQVPortador {
 public:
  HRESULT BuscaRegistros(LONG, REG_PORTADOR*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidade(LONG*) override { return E_NOTIMPL; }
  HRESULT Inicializa(BSTR, WORD, LONG) override { return E_NOTIMPL; }
  HRESULT Le(WORD, REG_PORTADOR*) override { return E_NOTIMPL; }

 protected:
  PortadorSemServicos() = default;
  ~PortadorSemServicos() = default;
};
