// RecPagSemServicos: the receivables/payables server (IQVZR_RecPag) with
// every slot answering E_NOTIMPL. Stand-ins and test doubles derive from it
// (through ObjetoCom or ObjetoFalso, which still answer the interface's IID)
// and override only the slots they serve; the slot order is the interface's.
//
//   class ServidorRecPag final : public ObjetoCom<ServidorRecPag, RecPagSemServicos> {
//     static const IID& IidInterface() { return IID_IQVZR_RecPag; }
//     HRESULT BuscaContas(WORD mesAno, LONG numero, LONG origem, BSTR* texto) override;
//   };
#pragma once

#include "servers/interfaces/IQVZR_RecPag.h"
#include "win32/HResult.h"

// Gives the receivables/payables interface a body for each slot that refuses the call, so a
// derived class compiles with only the slots it needs. No slot reads its arguments, writes through
// an output pointer or keeps state, so calls may come in any order with the same result. E_NOTIMPL
// is 0x80004001, negative as an HRESULT, so FAILED() is true for it and callers take their error
// path. Overriding one slot changes no other: a class serving BuscaContas still fails Inicializa
// until it overrides that too.
class RecPagSemServicos : public IQVZR_RecPag {
 public:
  HRESULT Inicializa(BSTR, WORD, LONG) override { return E_NOTIMPL; }
  // An override must repeat all twelve parameter types in this order, const included. Written with
  // `override`, a mismatch is a compile error; without it, the method would merely hide this one
  // and calls through the interface would still get E_NOTIMPL.
  HRESULT GravaAlertaTitulo(LONG, const tagREG_RECPAGPS*, LONG, LONG, LONG*, LONG*, BSTR, WORD,
                            const tagREG_VALORES_RECPAGPS*, BSTR, BSTR, BSTR) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaTitulo(LONG, WORD, tagREG_RECPAGPS*, BSTR*) override { return E_NOTIMPL; }
  // The filter comes by value, so the header included above must define the whole struct for this
  // body to compile; a record passed by pointer needs no more than a declaration.
  HRESULT SetFiltro(REG_FILTRO_RECPAGPS) override { return E_NOTIMPL; }
  HRESULT FinalizaBusca() override { return E_NOTIMPL; }
  HRESULT BuscaParametros(REG_MESTRE_RECPAGPS*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidadeBaixas(WORD, LONG, WORD*, CY*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistrosBaixa(WORD, LONG, WORD, tagREG_BAIXAPS*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidade(BSTR, WORD, WORD, WORD, LONG, BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaPonteiros(LONG, REG_PONTEIRO_PS*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistros(LONG, const REG_PONTEIRO_PS*, tagREG_RECPAGPS*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidadeComissao(WORD, LONG, WORD*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistrosComissao(WORD, tagREG_RECPAGPS*) override { return E_NOTIMPL; }
  HRESULT GravaParametros(const REG_MESTRE_RECPAGPS*) override { return E_NOTIMPL; }
  HRESULT BuscaDadosCobranca(LONG, REG_DADOS_COBRANCA*) override { return E_NOTIMPL; }
  HRESULT BuscaQuantidadeTitulosTesouraria(WORD, LONG, WORD*) override { return E_NOTIMPL; }
  HRESULT BuscaRegistrosTitulosTesouraria(WORD, tagREG_RECPAGPS*) override { return E_NOTIMPL; }
  HRESULT BuscaContas(WORD, LONG, LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT BuscaComplemento(WORD, LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT GravaDestaque(tagREG_DESTAQUEPS, LONG, WORD*) override { return E_NOTIMPL; }
  // The list pointer is left as the caller had it, not set to null. A caller must test the HRESULT
  // before reading or freeing the block, or start with a null pointer.
  HRESULT BuscaDestaque(BLOCO_LISTA<tagREG_DESTAQUEPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaValores(WORD, LONG, REG_BLOCO_VALORES**) override { return E_NOTIMPL; }
  HRESULT BuscaBaixa(WORD, LONG, tagREG_BAIXAPS*) override { return E_NOTIMPL; }
  HRESULT BuscaPosicaoFinanceira(REG_FILTRO_FINANCEIRO, REG_POSICAO_FINANCEIRA*) override { return E_NOTIMPL; }
  HRESULT GravaArquivo(LONG, BSTR, VARIANT) override { return E_NOTIMPL; }
  HRESULT BuscaAdiantamentosBaixa(WORD, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaAdiantamentos(LONG, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaBaixasLancamento(WORD, LONG, BLOCO_LISTA<tagREG_BAIXAPS>**) override { return E_NOTIMPL; }
  HRESULT GravaAssinatura(LONG, LONG, tagREG_ASSINATURAPS) override { return E_NOTIMPL; }
  HRESULT BuscaAssinaturas(WORD, LONG, LONG, BLOCO_LISTA<tagREG_ASSINATURAPS>**) override { return E_NOTIMPL; }
  HRESULT GravaRegraAutorizacao(tagREG_AUTORIZADORPS, LONG) override { return E_NOTIMPL; }
  HRESULT BuscaRegrasAutorizacao(BLOCO_LISTA<tagREG_AUTORIZADORPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaProrrogacoes(WORD, LONG, BSTR, LONG, BLOCO_LISTA<tagREG_OCORRENCIA_PS>**) override { return E_NOTIMPL; }
  HRESULT GravaProrrogacao(WORD, LONG, tagREG_OCORRENCIA_PS, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaSaldoAdiantamentos(LONG, WORD, LONG, CY*, LONG) override { return E_NOTIMPL; }
  HRESULT GetOcorrencia_1(WORD, LONG, BSTR, BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>**) override { return E_NOTIMPL; }
  // Both lists stay unset on this failure, so neither can be taken as an empty result.
  HRESULT BuscaSubstituicao(LONG, BLOCO_LISTA<REG_PONTEIRO_PS>**, BLOCO_LISTA<REG_PONTEIRO_PS>**) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaLancamentosAutomaticos(LONG, BLOCO_LISTA<tagREG_LANCAMENTO_AUTOMATICOPS>**) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaRegistrosRetencoes(WORD, LONG, LONG, BLOCO_LISTA<tagREG_RECPAGPS>**) override { return E_NOTIMPL; }
  HRESULT BuscaCompensacao(LONG, BLOCO_LISTA<REG_PONTEIRO_PS>**, BLOCO_LISTA<REG_PONTEIRO_PS>**) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaBaixasTitulos(LONG, const REG_PONTEIRO_PS*, BLOCO_LISTA<tagREG_BAIXAPS>**) override { return E_NOTIMPL; }
  HRESULT GravaTabelaProgressiva(WORD, const tagREG_TABELA_PROGRESSIVAPS*) override { return E_NOTIMPL; }
  HRESULT BuscaTabelaProgressiva(BLOCO_LISTA<tagREG_TABELA_PROGRESSIVAPS>**) override { return E_NOTIMPL; }
  HRESULT GravaDocumentoEmitido(DWORD, tagREG_LISTAPS*, WORD, WORD*, LONG*) override { return E_NOTIMPL; }
  HRESULT BuscaDocumentosEmitidos(LONG, REG_FILTRO_DOCUMENTOS, BLOCO_LISTA<tagREG_LISTAPS>**) override
  {
    return E_NOTIMPL;
  }
  HRESULT BuscaQuantidadeCreditos(REG_FILTRO_CREDITOS, REG_QUANTIDADE_CREDITOS*) override { return E_NOTIMPL; }
  HRESULT BuscaBaixasCredito(LONG, BLOCO_LISTA<REG_USO_CREDITO>**) override { return E_NOTIMPL; }
  HRESULT BuscaCreditos(LONG, const REG_PONTEIRO_PS*, REG_CREDITO_PS*, LONG) override { return E_NOTIMPL; }
  // The amount is not zeroed: a caller that ignores the HRESULT goes on with whatever its CY held
  // before, which is not the same as a zero balance.
  HRESULT BuscaSaldoCreditos(LONG, CY*) override { return E_NOTIMPL; }
  HRESULT BuscaBaixasPorChave(LONG, const REG_PONTEIRO_PS*, tagREG_BAIXAPS*, BYTE*) override { return E_NOTIMPL; }
  // As with the balances, the sum is left unwritten, so failure must not be read as a total of 0.
  HRESULT SomaBaixasDosTitulos(LONG, const REG_PONTEIRO_PS*, const WORD*, WORD, WORD, CY*) override
  {
    return E_NOTIMPL;
  }

 protected:
  // Protected, so the class can be built only as the base of another.
  RecPagSemServicos() = default;
  // Protected too, so code holding a RecPagSemServicos pointer cannot delete through it;
  // destruction belongs to the derived object.
  ~RecPagSemServicos() = default;
};
