// ContasBancariasSemServicos: the bank-account server (IQVContasBancarias) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class ServidorContasBancarias final : public ObjetoCom<ServidorContasBancarias, ContasBancariasSemServicos> {
//     static const IID& IidInterface() { return IID_IQVContasBancarias; }
//     HRESULT Le(WORD conta, _REG_BANCO_ps* registro) override;
//   };
#pragma once

#include "servers/interfaces/IQVContasBancarias.h"
#include "win32/HResult.h"

class ContasBancariasSemServicos : public IQVContasBancarias {
 public:
  HRESULT Inicializa(REG_INICIALIZA_PS) override { return E_NOTIMPL; }
  HRESULT Grava(WORD, LONG*, _REG_BANCO_ps*) override { return E_NOTIMPL; }
  HRESULT Le(WORD, _REG_BANCO_ps*) override { return E_NOTIMPL; }
  HRESULT LeOpcao(WORD, LONG, _REG_BANCO_ps*) override { return E_NOTIMPL; }

 protected:
  ContasBancariasSemServicos() = default;
  ~ContasBancariasSemServicos() = default;
};
