// The treasury server over the store: the entry count and its positions and
// records, the value lines of an entry, the settlements made with an
// advance, receipts and cheques received. The slots no caller of this build
// needs answer E_NOTIMPL. How a count selects entries: FiltroLancamentos.h;
// which cheques answer a filter: FiltroCheques.h.
//
// Per object it keeps the selection of the last count (each caller has its
// own object and uses it from one thread). A single record that does not
// exist answers S_FALSE; an empty list answers S_OK with a count of 0.
//
//   IQVZR_Tesouraria* servidor = new ServidorTesouraria;
//   servidor->Inicializa(empresa, 1, 0);
//   LONG quantidade = 0;
//   servidor->BuscaQuantidade(filtro, nullptr, transacoes, &quantidade);
//   servidor->Release();
#pragma once

#include "servers/IQVZR_Tesouraria.h"
#include "com/ObjetoCom.h"
#include "servers/SelecaoRegistros.h"
#include "servers/SessaoServidor.h"

class ServidorTesouraria final : public ObjetoCom<ServidorTesouraria, IQVZR_Tesouraria> {
 public:
  ServidorTesouraria();
  static const IID& IidInterface() { return IID_IQVZR_Tesouraria; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT BuscaQuantidade(REG_FILTRO_TESOURARIA filtro, BSTR contas, BSTR transacoes, LONG* quantidade) override;
  HRESULT BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros) override;
  HRESULT BuscaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, tagREG_TESOURARIAPS* lancamentos) override;
  HRESULT BuscaBaixasAdiantamento(WORD mesAno, LONG numero, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) override;
  HRESULT BuscaRecibo(REG_SELECAO_RECIBO selecao, BLOCO_LISTA<tagREG_RECIBOPS>** recibos,
                      BLOCO_LISTA<BYTE>** segundo) override;
  HRESULT BuscaValores(WORD mesAno, LONG numero, REG_BLOCO_VALORES** bloco) override;
  HRESULT BuscaChequeTerceiro(REG_FILTRO_CHEQUES filtro, BLOCO_LISTA<tagREG_CHEQUE_3PS>** bloco) override;

  // Not served by this build.
  HRESULT GravaAlertaLancamento(LONG, tagREG_TESOURARIAPS, LONG, LONG, LONG*, LONG*, BSTR, WORD,
                                const tagREG_VALORES_RECPAGPS*, BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT BuscaLancamento(LONG, WORD, tagREG_TESOURARIAPS*, BSTR*) override { return E_NOTIMPL; }
  HRESULT BuscaParametros(REG_PARAMETROS_TESOURARIA*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidadeCheques(REG_FILTRO_CHEQUES_EMPRESA, BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistrosCheques(LONG, REG_CHEQUE_EMPRESA*) override { return E_NOTIMPL; }
  HRESULT BuscaCheque(LONG, REG_CHEQUE_EMPRESA*, BSTR*) override { return E_NOTIMPL; }
  HRESULT BuscaSaldo(WORD, BSTR, LONG, REG_SALDO_CONTA*) override { return E_NOTIMPL; }
  HRESULT GravaAdiantamento(CY, WORD, LONG, WORD, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaTexto(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT BuscaContas(WORD, LONG, LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT BuscaEstornosAdiantamento(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaTitulosVinculados(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>**) override { return E_NOTIMPL; }
  HRESULT VerificaAdiantamento(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaUsosAdiantamento(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>**) override { return E_NOTIMPL; }
  HRESULT GravaRecibo(LONG, tagREG_RECIBOPS, WORD, const REG_ITEM_RECIBO*, LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaMovimentosCheque(WORD, LONG, BLOCO_LISTA<REG_MOVIMENTO_CHEQUE>**) override { return E_NOTIMPL; }
  HRESULT VerificaPendenciaCheque(REG_FILTRO_CHEQUES, WORD*) override { return E_NOTIMPL; }
  HRESULT BuscaAdiantamentosViagem(REG_FILTRO_ADIANTAMENTOS, BLOCO_LISTA<REG_ADIANTAMENTO_VIAGEM>**) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaLancamentosAdiantamento(LONG, BLOCO_LISTA<tagREG_TESOURARIAPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaAbastecimentos(LONG, WORD, LONG, BLOCO_LISTA<REG_ABASTECIMENTO>**) override { return E_NOTIMPL; }

 private:
  SessaoServidor sessao_;
  SelecaoRegistros selecao_;
};
