// TesourariaSemServicos: the treasury server (IQVZR_Tesouraria) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class ServidorTesouraria final : public ObjetoCom<ServidorTesouraria, TesourariaSemServicos> {
//     static const IID& IidInterface() { return IID_IQVZR_Tesouraria; }
//     HRESULT BuscaValores(WORD mesAno, LONG numero, REG_BLOCO_VALORES** bloco) override;
//   };
#pragma once

#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "win32/HResult.h"

// Gives every treasury call the same refusal, so a derived class compiles with only the calls it
// answers. No method here reads its arguments or writes through its pointers: a caller that gets
// E_NOTIMPL finds its output variables exactly as it left them and must test the result before
// using them. The parameters have no names because nothing uses them. Each method is marked
// override, so a signature that drifts from the interface stops the build instead of quietly
// adding an unrelated method.
class TesourariaSemServicos : public IQVZR_Tesouraria {
 public:
  HRESULT Inicializa(BSTR, WORD, LONG) override { return E_NOTIMPL; }
  // The treasury record arrives by value and the list of values by const pointer. An overriding
  // class must repeat both forms exactly; taking the record by reference would be a different
  // signature and would not replace this slot.
  HRESULT GravaAlertaLancamento(LONG, tagREG_TESOURARIAPS, LONG, LONG, LONG*, LONG*, BSTR, WORD,
                                const tagREG_VALORES_RECPAGPS*, BSTR, BSTR, BSTR) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaLancamento(LONG, WORD, tagREG_TESOURARIAPS*, BSTR*) override { return E_NOTIMPL; }
  HRESULT BuscaParametros(REG_PARAMETROS_TESOURARIA*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidadeCheques(REG_FILTRO_CHEQUES_EMPRESA, BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistrosCheques(LONG, REG_CHEQUE_EMPRESA*) override { return E_NOTIMPL; }
  HRESULT BuscaCheque(LONG, REG_CHEQUE_EMPRESA*, BSTR*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidade(REG_FILTRO_TESOURARIA, BSTR, BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaPonteiros(LONG, REG_PONTEIRO_PS*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistros(LONG, const REG_PONTEIRO_PS*, tagREG_TESOURARIAPS*) override { return E_NOTIMPL; }
  HRESULT BuscaSaldo(WORD, BSTR, LONG, REG_SALDO_CONTA*) override { return E_NOTIMPL; }
  HRESULT GravaAdiantamento(CY, WORD, LONG, WORD, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaTexto(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT BuscaContas(WORD, LONG, LONG, BSTR*) override { return E_NOTIMPL; }
  // The block calls return through a pointer to a pointer. Nothing is allocated here, so a caller
  // should start its pointer at null and has nothing to free after E_NOTIMPL.
  HRESULT BuscaBaixasAdiantamento(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaEstornosAdiantamento(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaTitulosVinculados(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>**) override { return E_NOTIMPL; }
  HRESULT VerificaAdiantamento(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaUsosAdiantamento(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>**) override { return E_NOTIMPL; }
  HRESULT GravaRecibo(LONG, tagREG_RECIBOPS, WORD, const REG_ITEM_RECIBO*, LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaRecibo(REG_SELECAO_RECIBO, BLOCO_LISTA<tagREG_RECIBOPS>**, BLOCO_LISTA<BYTE>**) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaValores(WORD, LONG, REG_BLOCO_VALORES**) override { return E_NOTIMPL; }
  HRESULT BuscaChequeTerceiro(REG_FILTRO_CHEQUES, BLOCO_LISTA<tagREG_CHEQUE_3PS>**) override { return E_NOTIMPL; }
  HRESULT BuscaMovimentosCheque(WORD, LONG, BLOCO_LISTA<REG_MOVIMENTO_CHEQUE>**) override { return E_NOTIMPL; }
  HRESULT VerificaPendenciaCheque(REG_FILTRO_CHEQUES, WORD*) override { return E_NOTIMPL; }
  HRESULT BuscaAdiantamentosViagem(REG_FILTRO_ADIANTAMENTOS, BLOCO_LISTA<REG_ADIANTAMENTO_VIAGEM>**) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaLancamentosAdiantamento(LONG, BLOCO_LISTA<tagREG_TESOURARIAPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaAbastecimentos(LONG, WORD, LONG, BLOCO_LISTA<REG_ABASTECIMENTO>**) override { return E_NOTIMPL; }
  HRESULT LeReciboSemTextos(LONG, tagREG_RECIBOPS*) override { return E_NOTIMPL; }

 protected:
  // Constructor and destructor are protected, so this class exists only as the base of another.
  TesourariaSemServicos() = default;
  // Being protected, it also stops outside code from deleting an object through a pointer to this
  // type.
  ~TesourariaSemServicos() = default;
};
