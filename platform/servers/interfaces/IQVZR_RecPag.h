// IQVZR_RecPag: the receivables/payables server (titles, settlements,
// classification texts, value lines, highlights, occurrences, credits and
// the storage of report files), with its class and interface identifiers.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. Every method answers an HRESULT and
// callers take only 0 as success. Blocks handed back are task memory: the
// caller frees the array, then the block (CoTaskMemFree); texts handed back
// are the caller's to free.
//
//   IQVZR_RecPag* servidor = ...;
//   servidor->Inicializa(empresa, usuario, sessao);
//   BSTR texto = nullptr;
//   if (servidor->BuscaContas(mesAno, numero, 4, &texto) == S_OK) ...
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "com/Variant.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// {B249084E-AF79-11D2-B63D-00A0C9B6FAC6}
inline constexpr CLSID CLSID_QVZR_RecPag = MontaGuid(0xB249084E, 0xAF79, 0x11D2, {0xB6, 0x3D, 0x00, 0xA0, 0xC9, 0xB6, 0xFA, 0xC6});
// {B249084D-AF79-11D2-B63D-00A0C9B6FAC6}
inline constexpr IID IID_IQVZR_RecPag = MontaGuid(0xB249084D, 0xAF79, 0x11D2, {0xB6, 0x3D, 0x00, 0xA0, 0xC9, 0xB6, 0xFA, 0xC6});

struct IQVZR_RecPag : IUnknown {
  virtual HRESULT Reservado3() { return E_NOTIMPL; }  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 5
  // Records a title of the alert run; `descricoes`, `quantidadeLinhas` and
  // `linhas` are the title's values block, `descricoesNovamente` its text
  // once more.
  virtual HRESULT GravaAlertaTitulo(LONG numero, const tagREG_RECPAGPS* titulo, LONG sessao, LONG tipo,
                                    LONG* saida1, LONG* saida2, BSTR descricoes, WORD quantidadeLinhas,
                                    const tagREG_VALORES_RECPAGPS* linhas, BSTR contas, BSTR complemento,
                                    BSTR descricoesNovamente) = 0;  // slot 6
  // The title (zeroed by the caller) and its history complement.
  virtual HRESULT BuscaTitulo(LONG numero, WORD mesAno, tagREG_RECPAGPS* titulo, BSTR* complemento) = 0;  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  // The filter of the next BuscaQuantidade.
  virtual HRESULT SetFiltro(REG_FILTRO_RECPAGPS filtro) = 0;  // slot 9
  // Ends a filtered read; the selection of the last count stays readable.
  virtual HRESULT FinalizaBusca() = 0;  // slot 10
  virtual HRESULT BuscaParametros(REG_MESTRE_RECPAGPS* mestre) = 0;  // slot 11
  virtual HRESULT Reservado12() { return E_NOTIMPL; }  // slot 12
  virtual HRESULT Reservado13() { return E_NOTIMPL; }  // slot 13
  virtual HRESULT Reservado14() { return E_NOTIMPL; }  // slot 14
  virtual HRESULT BuscaQuantidadeBaixas(WORD mesAno, LONG numero, WORD* quantidade, CY* valorBaixado) = 0;  // slot 15
  // Fills `quantidade` settlements of the title into the caller's buffer.
  virtual HRESULT BuscaRegistrosBaixa(WORD mesAno, LONG numero, WORD quantidade, tagREG_BAIXAPS* baixas) = 0;  // slot 16
  virtual HRESULT Reservado17() { return E_NOTIMPL; }  // slot 17
  virtual HRESULT Reservado18() { return E_NOTIMPL; }  // slot 18
  virtual HRESULT Reservado19() { return E_NOTIMPL; }  // slot 19
  virtual HRESULT Reservado20() { return E_NOTIMPL; }  // slot 20
  // Selects the titles of the filter and counts them.
  virtual HRESULT BuscaQuantidade(BSTR tipo, WORD data1, WORD data2, WORD quarto, LONG pessoa, BSTR tipoData,
                                  LONG* quantidade) = 0;  // slot 21
  virtual HRESULT BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros) = 0;  // slot 22
  // The titles of the positions; null positions: the last selection in order.
  virtual HRESULT BuscaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, tagREG_RECPAGPS* titulos) = 0;  // slot 23
  virtual HRESULT Reservado24() { return E_NOTIMPL; }  // slot 24
  virtual HRESULT BuscaQuantidadeComissao(WORD mesAno, LONG numero, WORD* quantidade) = 0;  // slot 25
  // The commission titles of the title of the last slot-25 call.
  virtual HRESULT BuscaRegistrosComissao(WORD quantidade, tagREG_RECPAGPS* titulos) = 0;  // slot 26
  virtual HRESULT Reservado27() { return E_NOTIMPL; }  // slot 27
  virtual HRESULT GravaParametros(const REG_MESTRE_RECPAGPS* mestre) = 0;  // slot 28
  virtual HRESULT Reservado29() { return E_NOTIMPL; }  // slot 29
  virtual HRESULT BuscaDadosCobranca(LONG chaveCobranca, REG_DADOS_COBRANCA* dados) = 0;  // slot 30
  virtual HRESULT BuscaQuantidadeTitulosTesouraria(WORD mesAno, LONG numero, WORD* quantidade) = 0;  // slot 31
  // The titles paid by the entry of the last slot-31 call.
  virtual HRESULT BuscaRegistrosTitulosTesouraria(WORD quantidade, tagREG_RECPAGPS* titulos) = 0;  // slot 32
  virtual HRESULT Reservado33() { return E_NOTIMPL; }  // slot 33
  virtual HRESULT Reservado34() { return E_NOTIMPL; }  // slot 34
  virtual HRESULT Reservado35() { return E_NOTIMPL; }  // slot 35
  virtual HRESULT Reservado36() { return E_NOTIMPL; }  // slot 36
  // Origin: 1 treasury entry, 2 payable, 3 settlement of a payable,
  // 4 receivable, 5 settlement of a receivable.
  virtual HRESULT BuscaContas(WORD mesAno, LONG numero, LONG origem, BSTR* texto) = 0;  // slot 37
  virtual HRESULT Reservado38() { return E_NOTIMPL; }  // slot 38
  virtual HRESULT BuscaComplemento(WORD mesAno, LONG numero, BSTR* complemento) = 0;  // slot 39
  virtual HRESULT GravaDestaque(tagREG_DESTAQUEPS destaque, LONG zero, WORD* codigo) = 0;  // slot 40
  virtual HRESULT BuscaDestaque(BLOCO_LISTA<tagREG_DESTAQUEPS>** bloco) = 0;  // slot 41
  virtual HRESULT BuscaValores(WORD mesAno, LONG numero, REG_BLOCO_VALORES** bloco) = 0;  // slot 42
  virtual HRESULT BuscaBaixa(WORD mesAno, LONG numeroBaixa, tagREG_BAIXAPS* baixa) = 0;  // slot 43
  virtual HRESULT BuscaPosicaoFinanceira(REG_FILTRO_FINANCEIRO filtro, REG_POSICAO_FINANCEIRA* posicao) = 0;  // slot 44
  virtual HRESULT Reservado45() { return E_NOTIMPL; }  // slot 45
  // Appends a piece (VT_ARRAY | VT_UI1) to the stored file of that name.
  virtual HRESULT GravaArquivo(LONG zero, BSTR nome, VARIANT bytes) = 0;  // slot 46
  virtual HRESULT BuscaAdiantamentosBaixa(WORD mesAno, LONG numeroBaixa,
                                          BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>** bloco) = 0;  // slot 47
  virtual HRESULT BuscaAdiantamentos(LONG pessoa, LONG codigoMensal,
                                     BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>** bloco) = 0;  // slot 48
  virtual HRESULT Reservado49() { return E_NOTIMPL; }  // slot 49
  virtual HRESULT Reservado50() { return E_NOTIMPL; }  // slot 50
  virtual HRESULT BuscaBaixasLancamento(WORD mesAno, LONG numero, BLOCO_LISTA<tagREG_BAIXAPS>** bloco) = 0;  // slot 51
  virtual HRESULT GravaAssinatura(LONG chave1, LONG chave2, tagREG_ASSINATURAPS assinatura) = 0;  // slot 52
  // Kind: 0 title, 1 entry.
  virtual HRESULT BuscaAssinaturas(WORD mesAno, LONG numero, LONG tipo,
                                   BLOCO_LISTA<tagREG_ASSINATURAPS>** bloco) = 0;  // slot 53
  virtual HRESULT GravaRegraAutorizacao(tagREG_AUTORIZADORPS regra, LONG valor) = 0;  // slot 54
  virtual HRESULT BuscaRegrasAutorizacao(BLOCO_LISTA<tagREG_AUTORIZADORPS>** bloco) = 0;  // slot 55
  // The title's 40-byte occurrences; readers pass a null text, 0 and a
  // block address.
  virtual HRESULT BuscaProrrogacoes(WORD mesAno, LONG numero, BSTR texto, LONG valor,
                                    BLOCO_LISTA<tagREG_OCORRENCIA_PS>** bloco) = 0;  // slot 56
  virtual HRESULT GravaProrrogacao(WORD mesAno, LONG numero, tagREG_OCORRENCIA_PS ocorrencia, LONG* saida) = 0;  // slot 57
  virtual HRESULT Reservado58() { return E_NOTIMPL; }  // slot 58
  virtual HRESULT Reservado59() { return E_NOTIMPL; }  // slot 59
  virtual HRESULT Reservado60() { return E_NOTIMPL; }  // slot 60
  virtual HRESULT BuscaSaldoAdiantamentos(LONG pessoa, WORD mesAno, LONG numero, CY* saldo, LONG opcao) = 0;  // slot 61
  virtual HRESULT Reservado62() { return E_NOTIMPL; }  // slot 62
  // Kind: null for every occurrence, a one-character text for that kind.
  virtual HRESULT GetOcorrencia_1(WORD mesAno, LONG numero, BSTR tipo,
                                  BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>** bloco) = 0;  // slot 63
  virtual HRESULT Reservado64() { return E_NOTIMPL; }  // slot 64
  virtual HRESULT Reservado65() { return E_NOTIMPL; }  // slot 65
  virtual HRESULT Reservado66() { return E_NOTIMPL; }  // slot 66
  virtual HRESULT BuscaSubstituicao(LONG referencia, BLOCO_LISTA<REG_PONTEIRO_PS>** substituidos,
                                    BLOCO_LISTA<REG_PONTEIRO_PS>** substitutos) = 0;  // slot 67
  virtual HRESULT Reservado68() { return E_NOTIMPL; }  // slot 68
  virtual HRESULT Reservado69() { return E_NOTIMPL; }  // slot 69
  virtual HRESULT BuscaLancamentosAutomaticos(LONG tipo, BLOCO_LISTA<tagREG_LANCAMENTO_AUTOMATICOPS>** bloco) = 0;  // slot 70
  virtual HRESULT Reservado71() { return E_NOTIMPL; }  // slot 71
  // Origin: 1 entry, 2 payable, 4 receivable.
  virtual HRESULT BuscaRegistrosRetencoes(WORD mesAno, LONG numero, LONG origem,
                                          BLOCO_LISTA<tagREG_RECPAGPS>** bloco) = 0;  // slot 72
  virtual HRESULT Reservado73() { return E_NOTIMPL; }  // slot 73
  virtual HRESULT Reservado74() { return E_NOTIMPL; }  // slot 74
  virtual HRESULT Reservado75() { return E_NOTIMPL; }  // slot 75
  virtual HRESULT Reservado76() { return E_NOTIMPL; }  // slot 76
  virtual HRESULT Reservado77() { return E_NOTIMPL; }  // slot 77
  virtual HRESULT Reservado78() { return E_NOTIMPL; }  // slot 78
  virtual HRESULT BuscaCompensacao(LONG numero, BLOCO_LISTA<REG_PONTEIRO_PS>** primeira,
                                   BLOCO_LISTA<REG_PONTEIRO_PS>** segunda) = 0;  // slot 79
  virtual HRESULT Reservado80() { return E_NOTIMPL; }  // slot 80
  virtual HRESULT BuscaBaixasTitulos(LONG quantidade, const REG_PONTEIRO_PS* titulos,
                                     BLOCO_LISTA<tagREG_BAIXAPS>** bloco) = 0;  // slot 81
  virtual HRESULT Reservado82() { return E_NOTIMPL; }  // slot 82
  virtual HRESULT Reservado83() { return E_NOTIMPL; }  // slot 83
  virtual HRESULT GravaTabelaProgressiva(WORD quantidade, const tagREG_TABELA_PROGRESSIVAPS* faixas) = 0;  // slot 84
  virtual HRESULT BuscaTabelaProgressiva(BLOCO_LISTA<tagREG_TABELA_PROGRESSIVAPS>** bloco) = 0;  // slot 85
  // Identifier 0 registers the document and its item keys; any other fills
  // both key arrays and bytes 29 and 30 of the record.
  virtual HRESULT GravaDocumentoEmitido(DWORD identificador, tagREG_LISTAPS* documento, WORD quantidade,
                                        WORD* chaves16, LONG* chaves32) = 0;  // slot 86
  virtual HRESULT BuscaDocumentosEmitidos(LONG tipo, REG_FILTRO_DOCUMENTOS zero,
                                          BLOCO_LISTA<tagREG_LISTAPS>** bloco) = 0;  // slot 87
  virtual HRESULT Reservado88() { return E_NOTIMPL; }  // slot 88
  virtual HRESULT Reservado89() { return E_NOTIMPL; }  // slot 89
  virtual HRESULT Reservado90() { return E_NOTIMPL; }  // slot 90
  virtual HRESULT Reservado91() { return E_NOTIMPL; }  // slot 91
  virtual HRESULT Reservado92() { return E_NOTIMPL; }  // slot 92
  virtual HRESULT Reservado93() { return E_NOTIMPL; }  // slot 93
  // The caller frees `resposta->ponteiros` after BuscaCreditos.
  virtual HRESULT BuscaQuantidadeCreditos(REG_FILTRO_CREDITOS filtro, REG_QUANTIDADE_CREDITOS* resposta) = 0;  // slot 94
  virtual HRESULT BuscaBaixasCredito(LONG credito, BLOCO_LISTA<REG_USO_CREDITO>** bloco) = 0;  // slot 95
  // Mode: 0 query and report, 1 edit.
  virtual HRESULT BuscaCreditos(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, REG_CREDITO_PS* creditos,
                                LONG modo) = 0;  // slot 96
  virtual HRESULT BuscaSaldoCreditos(LONG clienteFornecedor, CY* saldo) = 0;  // slot 97
  // The settlements of `quantidade` keys (month/year, settlement number),
  // each as BuscaBaixa answers it: `achadas[i]` 1 with `baixas[i]` filled
  // (its texts the caller's), or 0 with it zeroed when the store has none.
  virtual HRESULT BuscaBaixasPorChave(LONG quantidade, const REG_PONTEIRO_PS* chaves, tagREG_BAIXAPS* baixas,
                                      BYTE* achadas) = 0;  // slot 98
  // The principal of the settlements of `quantidade` titles (month/year,
  // number): `somas[i]` sums, of the first `quantidades[i]` settlements of
  // `titulos[i]` as BuscaRegistrosBaixa gives them, those dated from
  // `dataInicial` to `dataFinal` (0: no end), wrapping as CY sums do; 0 for
  // a title with none.
  virtual HRESULT SomaBaixasDosTitulos(LONG quantidade, const REG_PONTEIRO_PS* titulos, const WORD* quantidades,
                                       WORD dataInicial, WORD dataFinal, CY* somas) = 0;  // slot 99

 protected:
  ~IQVZR_RecPag() = default;
};
