// The treasury server over the store: the entry count and its positions and
// records, the value lines of an entry, the settlements made with an
// advance, receipts and cheques received. The slots no caller of this build
// needs answer E_NOTIMPL. How a count selects entries: FiltroLancamentos.h;
// which cheques answer a filter: FiltroCheques.h.
//
// Per object it keeps the selection of the last count (with a person's
// entries themselves, LancamentosContados.h), the travel rows of
// the last advance query (ViagensGuardadas.h) and the advances of the
// person last asked (AdiantamentosLidosAdiante.h); each caller has its own
// object and uses it from one thread. A single record that does not
// exist answers S_FALSE; an empty list answers S_OK with a count of 0.
//
//   IQVZR_Tesouraria* servidor = new ServidorTesouraria;
//   servidor->Inicializa(empresa, 1, 0);
//   LONG quantidade = 0;
//   servidor->BuscaQuantidade(filtro, nullptr, transacoes, &quantidade);
//   servidor->Release();
#pragma once

#include <optional>
#include <vector>

#include "com/ObjetoCom.h"
#include "servers/SelecaoRegistros.h"
#include "servers/SessaoServidor.h"
#include "servers/tesouraria/AdiantamentosLidosAdiante.h"
#include "servers/tesouraria/BaixasAdiantamentoEmOrdem.h"
#include "servers/tesouraria/ContasLancamentosEmOrdem.h"
#include "servers/tesouraria/DoLancamentoEmOrdem.h"
#include "servers/tesouraria/ChequesGuardados.h"
#include "servers/tesouraria/LancamentosContados.h"
#include "servers/tesouraria/RecibosEmOrdem.h"
#include "servers/tesouraria/ViagensGuardadas.h"
#include "servers/interfaces/TesourariaSemServicos.h"

class ServidorTesouraria final : public ObjetoCom<ServidorTesouraria, TesourariaSemServicos> {
 public:
  ServidorTesouraria();
  static const IID& IidInterface() { return IID_IQVZR_Tesouraria; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  // One entry with its complement (ServidorTesourariaLancamento.cpp).
  HRESULT BuscaLancamento(LONG numero, WORD mesAno, tagREG_TESOURARIAPS* lancamento, BSTR* complemento) override;
  HRESULT BuscaQuantidade(REG_FILTRO_TESOURARIA filtro, BSTR contas, BSTR transacoes, LONG* quantidade) override;
  HRESULT BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros) override;
  HRESULT BuscaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, tagREG_TESOURARIAPS* lancamentos) override;
  HRESULT BuscaBaixasAdiantamento(WORD mesAno, LONG numero, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) override;
  HRESULT BuscaRecibo(REG_SELECAO_RECIBO selecao, BLOCO_LISTA<tagREG_RECIBOPS>** recibos,
                      BLOCO_LISTA<BYTE>** segundo) override;
  HRESULT LeReciboSemTextos(LONG numero, tagREG_RECIBOPS* recibo) override;
  HRESULT BuscaValores(WORD mesAno, LONG numero, REG_BLOCO_VALORES** bloco) override;
  // The treasury parameters and the entries that used an advance
  // (ServidorTesourariaAdiantamentos.cpp): without stored parameters,
  // S_FALSE and a zeroed record; no uses, an empty list.
  HRESULT BuscaParametros(REG_PARAMETROS_TESOURARIA* parametros) override;
  HRESULT BuscaUsosAdiantamento(WORD mesAno, LONG numero, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) override;
  // A use of an advance recorded against an entry, and the reversals of
  // an advance (ServidorTesourariaEstornos.cpp).
  HRESULT GravaAdiantamento(CY valor, WORD mesAnoLinha, LONG numeroLinha, WORD mesAnoLancamento, LONG numeroLancamento,
                            LONG valorPositivo) override;
  HRESULT BuscaEstornosAdiantamento(WORD mesAno, LONG numero, BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco) override;
  HRESULT BuscaChequeTerceiro(REG_FILTRO_CHEQUES filtro, BLOCO_LISTA<tagREG_CHEQUE_3PS>** bloco) override;
  // A cheque the company issued, by its key, with its texts
  // (ServidorTesourariaChequesEmitidos.cpp).
  HRESULT BuscaCheque(LONG referencia, REG_CHEQUE_EMPRESA* cheque, BSTR* textos) override;
  // Returned or countermanded cheques of a CPF/CNPJ (ServidorTesourariaCheques.cpp).
  HRESULT VerificaPendenciaCheque(REG_FILTRO_CHEQUES filtro, WORD* resposta) override;
  // The balances of accounts on a day (ServidorTesourariaSaldo.cpp).
  HRESULT BuscaSaldo(WORD data, BSTR contas, LONG quantidade, REG_SALDO_CONTA* saldos) override;
  // The classification text of an entry (ServidorTesourariaViagens.cpp).
  HRESULT BuscaContas(WORD mesAno, LONG numero, LONG origem, BSTR* texto) override;
  // Travel advances, their entries and their refuelling (ServidorTesourariaViagens.cpp).
  HRESULT BuscaAdiantamentosViagem(REG_FILTRO_ADIANTAMENTOS filtro,
                                   BLOCO_LISTA<REG_ADIANTAMENTO_VIAGEM>** bloco) override;
  HRESULT BuscaLancamentosAdiantamento(LONG chaveAdiantamento, BLOCO_LISTA<tagREG_TESOURARIAPS>** bloco) override;
  HRESULT BuscaAbastecimentos(LONG chaveAdiantamento, WORD mesAno, LONG posicao,
                              BLOCO_LISTA<REG_ABASTECIMENTO>** bloco) override;

 private:
  // The entries a count of a person's advances selects (only advance
  // transactions listed), in key order, from the advances read ahead, which
  // the caller goes on to ask of each; nullopt for any other count.
  std::optional<std::vector<tagREG_TESOURARIAPS>> AdiantamentosSelecionados(const CriteriosLancamentos& criterios);
  // One kind of an advance's lines (settlements or reversals): from the
  // advances read ahead when they hold it, else from the store (through
  // `emOrdem`, when given, which is asked first when its block holds the key).
  using LinhasAdiantamento = std::vector<tagREG_ADIANTAMENTO_TESPS>;
  HRESULT AtendeLinhasAdiantamento(const char* metodo, REG_PONTEIRO_PS chave,
                                   LinhasAdiantamento AdiantamentoComLinhas::*linhas,
                                   LinhasAdiantamento (ArmazemTesouraria::*doArmazem)(REG_PONTEIRO_PS) const,
                                   BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco,
                                   BaixasAdiantamentoEmOrdem* emOrdem = nullptr);

  SessaoServidor sessao_;
  ChequesGuardados cheques_;
  ViagensGuardadas viagens_;
  AdiantamentosLidosAdiante adiantamentos_;
  RecibosEmOrdem recibos_;
  BaixasAdiantamentoEmOrdem baixasEmOrdem_;  // advances' settlement lines asked in key order
  ContasLancamentosEmOrdem contasEmOrdem_;   // entries' classifications asked in key order
  DoLancamentoEmOrdem doLancamento_;         // entries' values and advance uses asked in key order
  SelecaoRegistros selecao_;
  LancamentosContados contados_;  // the entries of selecao_, when a person's
};
