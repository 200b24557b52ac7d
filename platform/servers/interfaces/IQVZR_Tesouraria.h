// IQVZR_Tesouraria: the treasury server (entries and advances, their value
// lines and classification texts, account balances, receipts, company and
// received cheques, travel advances), with its class and interface
// identifiers.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL. Conventions as IQVZR_RecPag: 0 is success; blocks are task
// memory freed array first; texts handed back are the caller's.
//
//   IQVZR_Tesouraria* servidor = ...;
//   LONG quantidade = 0;
//   servidor->BuscaQuantidade(selecao.filtro, contas, transacoes, &quantidade);
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// {55EF0320-AFC4-11D2-804C-00A0C9EC1117}
inline constexpr CLSID CLSID_QVZR_Tesouraria = MontaGuid(0x55EF0320, 0xAFC4, 0x11D2, {0x80, 0x4C, 0x00, 0xA0, 0xC9, 0xEC, 0x11, 0x17});
// {9A196189-B6D3-11D2-8057-00A0C9EC1117}
inline constexpr IID IID_IQVZR_Tesouraria = MontaGuid(0x9A196189, 0xB6D3, 0x11D2, {0x80, 0x57, 0x00, 0xA0, 0xC9, 0xEC, 0x11, 0x17});

struct IQVZR_Tesouraria : IUnknown {
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  // Records an entry of the alert run; arguments as
  // IQVZR_RecPag::GravaAlertaTitulo, with the entry by value.
  virtual HRESULT GravaAlertaLancamento(LONG numero, tagREG_TESOURARIAPS lancamento, LONG sessao, LONG tipo,
                                        LONG* saida1, LONG* saida2, BSTR descricoes, WORD quantidadeLinhas,
                                        const tagREG_VALORES_RECPAGPS* linhas, BSTR contas, BSTR complemento,
                                        BSTR descricoesNovamente) = 0;  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  // The entry and its history complement (present when `complemento` of the
  // record is above 0).
  virtual HRESULT BuscaLancamento(LONG numero, WORD mesAno, tagREG_TESOURARIAPS* lancamento,
                                  BSTR* complemento) = 0;  // slot 8
  virtual HRESULT Reservado9() { return E_NOTIMPL; }  // slot 9
  virtual HRESULT BuscaParametros(REG_PARAMETROS_TESOURARIA* parametros) = 0;  // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }  // slot 11
  virtual HRESULT Reservado12() { return E_NOTIMPL; }  // slot 12
  virtual HRESULT Reservado13() { return E_NOTIMPL; }  // slot 13
  virtual HRESULT BuscaQuantidadeCheques(REG_FILTRO_CHEQUES_EMPRESA filtro, BSTR texto, LONG* quantidade) = 0;  // slot 14
  // The company cheques of the last slot-14 count.
  virtual HRESULT BuscaRegistrosCheques(LONG quantidade, REG_CHEQUE_EMPRESA* cheques) = 0;  // slot 15
  virtual HRESULT BuscaCheque(LONG referencia, REG_CHEQUE_EMPRESA* cheque, BSTR* textos) = 0;  // slot 16
  // Selects the entries of the filter and counts them; `transacoes` holds
  // each code in decimal followed by a line feed.
  virtual HRESULT BuscaQuantidade(REG_FILTRO_TESOURARIA filtro, BSTR contas, BSTR transacoes,
                                  LONG* quantidade) = 0;  // slot 17
  virtual HRESULT BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros) = 0;  // slot 18
  virtual HRESULT BuscaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros,
                                 tagREG_TESOURARIAPS* lancamentos) = 0;  // slot 19
  // One balance per account of `contas` ("%d\n" each) into the caller's
  // `quantidade` entries.
  virtual HRESULT BuscaSaldo(WORD data, BSTR contas, LONG quantidade, REG_SALDO_CONTA* saldos) = 0;  // slot 20
  virtual HRESULT GravaAdiantamento(CY valor, WORD mesAnoLinha, LONG numeroLinha, WORD mesAnoLancamento,
                                    LONG numeroLancamento, LONG valorPositivo) = 0;  // slot 21
  virtual HRESULT Reservado22() { return E_NOTIMPL; }  // slot 22
  virtual HRESULT Reservado23() { return E_NOTIMPL; }  // slot 23
  virtual HRESULT Reservado24() { return E_NOTIMPL; }  // slot 24
  virtual HRESULT Reservado25() { return E_NOTIMPL; }  // slot 25
  virtual HRESULT Reservado26() { return E_NOTIMPL; }  // slot 26
  virtual HRESULT BuscaTexto(LONG referencia, BSTR* texto) = 0;  // slot 27
  virtual HRESULT BuscaContas(WORD mesAno, LONG numero, LONG origem, BSTR* texto) = 0;  // slot 28
  virtual HRESULT Reservado29() { return E_NOTIMPL; }  // slot 29
  virtual HRESULT Reservado30() { return E_NOTIMPL; }  // slot 30
  virtual HRESULT Reservado31() { return E_NOTIMPL; }  // slot 31
  virtual HRESULT Reservado32() { return E_NOTIMPL; }  // slot 32
  virtual HRESULT Reservado33() { return E_NOTIMPL; }  // slot 33
  virtual HRESULT Reservado34() { return E_NOTIMPL; }  // slot 34
  virtual HRESULT Reservado35() { return E_NOTIMPL; }  // slot 35
  virtual HRESULT BuscaBaixasAdiantamento(WORD mesAno, LONG numero,
                                          BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) = 0;  // slot 36
  virtual HRESULT BuscaEstornosAdiantamento(WORD mesAno, LONG numero,
                                            BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) = 0;  // slot 37
  virtual HRESULT BuscaTitulosVinculados(WORD mesAno, LONG numero,
                                         BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) = 0;  // slot 38
  virtual HRESULT VerificaAdiantamento(LONG valor1, LONG valor2, LONG* resposta) = 0;  // slot 39
  virtual HRESULT BuscaUsosAdiantamento(WORD mesAno, LONG numero,
                                        BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) = 0;  // slot 40
  virtual HRESULT GravaRecibo(LONG posicao, tagREG_RECIBOPS recibo, WORD quantidadeItens,
                              const REG_ITEM_RECIBO* itens, LONG* chave, LONG* posicaoGravada) = 0;  // slot 41
  // The receipts of the selection in the first block; the second block is
  // freed unread.
  virtual HRESULT BuscaRecibo(REG_SELECAO_RECIBO selecao, BLOCO_LISTA<tagREG_RECIBOPS>** recibos,
                              BLOCO_LISTA<BYTE>** segundo) = 0;  // slot 42
  virtual HRESULT Reservado43() { return E_NOTIMPL; }  // slot 43
  virtual HRESULT Reservado44() { return E_NOTIMPL; }  // slot 44
  virtual HRESULT BuscaValores(WORD mesAno, LONG numero, REG_BLOCO_VALORES** bloco) = 0;  // slot 45
  virtual HRESULT Reservado46() { return E_NOTIMPL; }  // slot 46
  virtual HRESULT BuscaChequeTerceiro(REG_FILTRO_CHEQUES filtro, BLOCO_LISTA<tagREG_CHEQUE_3PS>** bloco) = 0;  // slot 47
  virtual HRESULT Reservado48() { return E_NOTIMPL; }  // slot 48
  virtual HRESULT BuscaMovimentosCheque(WORD mesAno, LONG sequencia,
                                        BLOCO_LISTA<REG_MOVIMENTO_CHEQUE>** bloco) = 0;  // slot 49
  virtual HRESULT VerificaPendenciaCheque(REG_FILTRO_CHEQUES filtro, WORD* resposta) = 0;  // slot 50
  virtual HRESULT Reservado51() { return E_NOTIMPL; }  // slot 51
  virtual HRESULT Reservado52() { return E_NOTIMPL; }  // slot 52
  virtual HRESULT Reservado53() { return E_NOTIMPL; }  // slot 53
  virtual HRESULT Reservado54() { return E_NOTIMPL; }  // slot 54
  virtual HRESULT BuscaAdiantamentosViagem(REG_FILTRO_ADIANTAMENTOS filtro,
                                           BLOCO_LISTA<REG_ADIANTAMENTO_VIAGEM>** bloco) = 0;  // slot 55
  virtual HRESULT BuscaLancamentosAdiantamento(LONG chaveAdiantamento,
                                               BLOCO_LISTA<tagREG_TESOURARIAPS>** bloco) = 0;  // slot 56
  virtual HRESULT BuscaAbastecimentos(LONG chaveAdiantamento, WORD mesAno, LONG posicao,
                                      BLOCO_LISTA<REG_ABASTECIMENTO>** bloco) = 0;  // slot 57
  // One receipt's record without its texts (text slots 0) and without its
  // items: S_FALSE and a zeroed record when there is no such receipt.
  virtual HRESULT LeReciboSemTextos(LONG numero, tagREG_RECIBOPS* recibo) = 0;  // slot 58

 protected:
  ~IQVZR_Tesouraria() = default;
};
