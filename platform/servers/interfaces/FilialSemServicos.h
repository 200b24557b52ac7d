// FilialSemServicos: the branches-and-company server (IQVYH_Filial) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class ServidorFilial final : public ObjetoCom<ServidorFilial, FilialSemServicos> {
//     static const IID& IidInterface() { return IID_IQVYH_Filial; }
//     HRESULT Le(WORD filial, REG_FILIAL* registro) override;
//   };
#pragma once

#include "servers/interfaces/IQVYH_Filial.h"
#include "win32/HResult.h"

class FilialSemServicos : public IQVYH_Filial {
 public:
  HRESULT BuscaEmpresa(REG_EMPRESA_FILIAL*) override { return E_NOTIMPL; }
  HRESULT Inicializa(BSTR, WORD, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidadeFiliais(LONG*) override { return E_NOTIMPL; }
  HRESULT Le(WORD, REG_FILIAL*) override { return E_NOTIMPL; }
  HRESULT BuscaNomeEmpresa(WORD, BSTR*, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaPeriodo(REG_PERIODO_FILIAL*) override { return E_NOTIMPL; }
  HRESULT Consulta(LONG, WORD*) override { return E_NOTIMPL; }
  HRESULT BuscaTextoFilial(WORD, REG_TEXTO_FILIAL*) override { return E_NOTIMPL; }

 protected:
  FilialSemServicos() = default;
  ~FilialSemServicos() = default;
};
