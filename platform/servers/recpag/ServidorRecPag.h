// The receivables/payables server over the store: titles, settlements,
// commissions, titles paid by an entry, classification texts, value lines,
// highlights, occurrences, withheld-tax titles and report files. The slots no
// caller of this build needs answer E_NOTIMPL.
//
// Per object it keeps the filter, the selection of the last count and the
// keys of the last commission and entry-title counts (each caller has its
// own object and uses it from one thread). A single record that does not
// exist answers S_FALSE; an empty list answers S_OK with a count of 0.
//
//   IQVZR_RecPag* servidor = new ServidorRecPag;
//   servidor->Inicializa(empresa, 1, 0);
//   LONG quantidade = 0;
//   servidor->BuscaQuantidade(tipo, 0, 0, 0, 0, nullptr, &quantidade);
//   servidor->Release();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/ObjetoCom.h"
#include "servers/interfaces/RecPagSemServicos.h"
#include "servers/SelecaoRegistros.h"
#include "servers/SessaoServidor.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/BaixasDaSelecao.h"
#include "servers/recpag/TitulosDaSelecao.h"
#include "servers/recpag/ContasLidasAdiante.h"
#include "servers/recpag/DoTituloEmOrdem.h"
#include "servers/recpag/PosicoesFinanceiras.h"
#include "servers/recpag/SaldosAdiantamentoEmOrdem.h"
#include "servers/recpag/UsosCreditoLidosAdiante.h"
#include "servers/store/MarcaDoArmazem.h"
#include "servers/tesouraria/ArmazemTesourariaTabelas.h"

class ServidorRecPag final : public ObjetoCom<ServidorRecPag, RecPagSemServicos> {
 public:
  ServidorRecPag();
  static const IID& IidInterface() { return IID_IQVZR_RecPag; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT SetFiltro(REG_FILTRO_RECPAGPS filtro) override;
  // Titles and their settlements (ServidorRecPagTitulos.cpp).
  HRESULT BuscaTitulo(LONG numero, WORD mesAno, tagREG_RECPAGPS* titulo, BSTR* complemento) override;
  HRESULT BuscaQuantidadeBaixas(WORD mesAno, LONG numero, WORD* quantidade, CY* valorBaixado) override;
  HRESULT BuscaComplemento(WORD mesAno, LONG numero, BSTR* complemento) override;
  HRESULT BuscaBaixa(WORD mesAno, LONG numeroBaixa, tagREG_BAIXAPS* baixa) override;
  HRESULT BuscaBaixasPorChave(LONG quantidade, const REG_PONTEIRO_PS* chaves, tagREG_BAIXAPS* baixas,
                              BYTE* achadas) override;
  HRESULT BuscaRegistrosBaixa(WORD mesAno, LONG numero, WORD quantidade, tagREG_BAIXAPS* baixas) override;
  HRESULT SomaBaixasDosTitulos(LONG quantidade, const REG_PONTEIRO_PS* titulos, const WORD* quantidades,
                               WORD dataInicial, WORD dataFinal, CY* somas) override;
  HRESULT BuscaQuantidade(BSTR tipo, WORD data1, WORD data2, WORD quarto, LONG pessoa, BSTR tipoData,
                          LONG* quantidade) override;
  HRESULT BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros) override;
  HRESULT BuscaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, tagREG_RECPAGPS* titulos) override;
  HRESULT FinalizaBusca() override;
  HRESULT BuscaQuantidadeComissao(WORD mesAno, LONG numero, WORD* quantidade) override;
  HRESULT BuscaRegistrosComissao(WORD quantidade, tagREG_RECPAGPS* titulos) override;
  HRESULT BuscaQuantidadeTitulosTesouraria(WORD mesAno, LONG numero, WORD* quantidade) override;
  HRESULT BuscaRegistrosTitulosTesouraria(WORD quantidade, tagREG_RECPAGPS* titulos) override;
  HRESULT BuscaContas(WORD mesAno, LONG numero, LONG origem, BSTR* texto) override;
  HRESULT GravaDestaque(tagREG_DESTAQUEPS destaque, LONG zero, WORD* codigo) override;
  HRESULT BuscaDestaque(BLOCO_LISTA<tagREG_DESTAQUEPS>** bloco) override;
  HRESULT BuscaValores(WORD mesAno, LONG numero, REG_BLOCO_VALORES** bloco) override;
  HRESULT GravaArquivo(LONG zero, BSTR nome, VARIANT bytes) override;
  HRESULT GetOcorrencia_1(WORD mesAno, LONG numero, BSTR tipo, BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>** bloco) override;
  // The due-date occurrences recorded through this object (kept in memory):
  // 57 records one (its text copied; `saida`, when given, the title's count),
  // 56 lists the title's when a block address is given.
  HRESULT BuscaProrrogacoes(WORD mesAno, LONG numero, BSTR texto, LONG valor,
                            BLOCO_LISTA<tagREG_OCORRENCIA_PS>** bloco) override;
  HRESULT GravaProrrogacao(WORD mesAno, LONG numero, tagREG_OCORRENCIA_PS ocorrencia, LONG* saida) override;
  HRESULT BuscaRegistrosRetencoes(WORD mesAno, LONG numero, LONG origem,
                                  BLOCO_LISTA<tagREG_RECPAGPS>** bloco) override;
  // Substitutions and compensations (ServidorRecPagOperacoes.cpp): the two
  // sides of number N, each a block of keys (possibly empty); S_FALSE when
  // neither side holds anything.
  HRESULT BuscaSubstituicao(LONG referencia, BLOCO_LISTA<REG_PONTEIRO_PS>** substituidos,
                            BLOCO_LISTA<REG_PONTEIRO_PS>** substitutos) override;
  HRESULT BuscaCompensacao(LONG numero, BLOCO_LISTA<REG_PONTEIRO_PS>** primeira,
                           BLOCO_LISTA<REG_PONTEIRO_PS>** segunda) override;
  // Customers' credits (ServidorRecPagCreditos.cpp): the count and keys of a
  // customer's credits up to the filter's end date (from its start date when
  // given), their rows, the uses of one credit, and what is left of them.
  HRESULT BuscaQuantidadeCreditos(REG_FILTRO_CREDITOS filtro, REG_QUANTIDADE_CREDITOS* resposta) override;
  HRESULT BuscaBaixasCredito(LONG credito, BLOCO_LISTA<REG_USO_CREDITO>** bloco) override;
  HRESULT BuscaCreditos(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, REG_CREDITO_PS* creditos,
                        LONG modo) override;
  HRESULT BuscaSaldoCreditos(LONG clienteFornecedor, CY* saldo) override;
  // The financial position of a customer/supplier (PosicaoFinanceira.h): a
  // zeroed one for an entry with nothing in the store; code 0 names no entry
  // and answers S_FALSE with the position zeroed.
  HRESULT BuscaPosicaoFinanceira(REG_FILTRO_FINANCEIRO filtro, REG_POSICAO_FINANCEIRA* posicao) override;
  // The company's master record and the signatures of a title or entry
  // (ServidorRecPagMestre.cpp): a company without a master record answers
  // S_FALSE with the record zeroed; no signatures, an empty list.
  HRESULT BuscaParametros(REG_MESTRE_RECPAGPS* mestre) override;
  HRESULT BuscaAssinaturas(WORD mesAno, LONG numero, LONG tipo, BLOCO_LISTA<tagREG_ASSINATURAPS>** bloco) override;
  // The collection data of a title's collection key; a key without data
  // answers S_FALSE with the record zeroed.
  HRESULT BuscaDadosCobranca(LONG chaveCobranca, REG_DADOS_COBRANCA* dados) override;
  HRESULT GravaTabelaProgressiva(WORD quantidade, const tagREG_TABELA_PROGRESSIVAPS* faixas) override;
  HRESULT BuscaTabelaProgressiva(BLOCO_LISTA<tagREG_TABELA_PROGRESSIVAPS>** bloco) override;
  // Issued borderôs and authorisations (ServidorRecPagDocumentosEmitidos.cpp):
  // identifier 0 registers the document and its item keys, another fills
  // the keys and bytes 29 and 30 (S_FALSE for an unknown one); the list of
  // a kind is empty in a store that never registered one.
  HRESULT GravaDocumentoEmitido(DWORD identificador, tagREG_LISTAPS* documento, WORD quantidade, WORD* chaves16,
                                LONG* chaves32) override;
  HRESULT BuscaDocumentosEmitidos(LONG tipo, REG_FILTRO_DOCUMENTOS zero, BLOCO_LISTA<tagREG_LISTAPS>** bloco) override;
  // The company's automatic-entry rules of kind 2 or 4; another kind is E_INVALIDARG.
  HRESULT BuscaLancamentosAutomaticos(LONG tipo, BLOCO_LISTA<tagREG_LANCAMENTO_AUTOMATICOPS>** bloco) override;
  // The advance balance of a customer/supplier (ServidorRecPagAdiantamentos.cpp):
  // what is left of its advances, each less its uses. With code 0, what is
  // left of the one advance entry (mesAno, numero); S_FALSE and 0 when there
  // is no such entry.
  HRESULT BuscaSaldoAdiantamentos(LONG pessoa, WORD mesAno, LONG numero, CY* saldo, LONG opcao) override;
  // A person's open advances for a title, and the advances a settlement
  // used (ServidorRecPagAdiantamentosAbertos.cpp, AdiantamentosAbertos.h).
  HRESULT BuscaAdiantamentosBaixa(WORD mesAno, LONG numeroBaixa, BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>** bloco) override;
  HRESULT BuscaAdiantamentos(LONG pessoa, LONG codigoMensal, BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>** bloco) override;

 private:
  // Threads that read a filtered count's walk of the titles, the caller's
  // among them.
  static constexpr std::size_t LEITORES_DA_SELECAO = 4;

  // The keys of the titles the kept filter takes among `criterios`, those
  // it tests kept for the records calls; the walk read on `leitores`
  // connections.
  std::vector<REG_PONTEIRO_PS> SelecionaComFiltro(CriteriosTitulos criterios, std::size_t leitores);

  SessaoServidor sessao_;
  REG_FILTRO_RECPAGPS filtro_{};  // kept for the counts (FiltroTitulos.h)
  SelecaoRegistros selecao_;
  // Taken by the last count before the session's read began (null when
  // it could not be): the selection's titles and settlements are read on
  // other connections too only while it holds.
  std::unique_ptr<MarcaDoArmazem> marcaDaSelecao_;
  // The title of the last commission count and the entries it counted,
  // which the records call that follows hands out.
  std::optional<REG_PONTEIRO_PS> tituloComissoes_;
  std::vector<tagREG_RECPAGPS> comissoes_;
  bool tabelaAssinaturas_ = false;  // seen in the store
  std::optional<bool> textosOcorrencias_;  // whether the store keeps occurrence texts
  std::optional<bool> tabelaCobranca_;     // whether it keeps collection data
  std::optional<REG_PONTEIRO_PS> lancamentoTitulos_;
  struct Prorrogacao {
    WORD mesAno;
    LONG numero;
    tagREG_OCORRENCIA_PS ocorrencia;  // its text slot empty
    std::u16string descricao;
  };
  std::vector<Prorrogacao> prorrogacoes_;
  PosicoesFinanceiras posicoes_;
  BaixasDaSelecao baixasDaSelecao_;
  TitulosDaSelecao titulosDaSelecao_;
  ContasLidasAdiante contasLidas_;
  SaldosAdiantamentoEmOrdem saldosAdiantamento_;  // open balances asked in key order, and their settlements
  ContasLidasAdiante contasDosTitulos_;
  DoTituloEmOrdem doTitulo_;  // complements, commissions and signatures, read ahead
  UsosCreditoLidosAdiante usosCredito_;
  TabelasAdiantamento tabelasAdiantamento_;  // the advances' line tables the store holds
};
