// MesContabilSemServicos: the accounting-month server (IQVMesContabil) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class MesDeTeste final : public ObjetoCom<MesDeTeste, MesContabilSemServicos> {
//     static const IID& IidInterface() { return IID_IQVMesContabil; }
//     HRESULT Prepara() override;
//   };
#pragma once

#include "servers/interfaces/IQVMesContabil.h"
#include "win32/HResult.h"

class MesContabilSemServicos : public IQVMesContabil {
 public:
  HRESULT VerificaMes(LONG*) override { return E_NOTIMPL; }
  HRESULT Inicializa(BSTR, WORD, LONG) override { return E_NOTIMPL; }
  HRESULT Prepara() override { return E_NOTIMPL; }

 protected:
  MesContabilSemServicos() = default;
  ~MesContabilSemServicos() = default;
};
