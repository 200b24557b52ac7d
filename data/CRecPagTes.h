// CRecPagTes: the client of the receivables/payables server and the treasury
// server. It holds a list of titles, a list of treasury entries and a list of
// cheques received, and per element the details a caller asks for (fatura,
// invoices and highlights, commissions, accounting and management lines,
// occurrences, settlements, receipts, withheld taxes, entry values...), each
// read from a server on its first request and answered from memory after.
//
// Each server method is called once (never repeated); a result other than 0
// is reported through QVTrataErro2 and the method goes on with what its
// caches then hold. Positions come from the count getters: a sub-position
// past its count gives a record of zeros; a title or entry index outside its
// list is the caller's fault (the list throws std::out_of_range).
//
//   CRecPagTes recPag;
//   recPag.Inicializa(empresa, usuario, sessao);
//   recPag.RemoveTitulos();
//   recPag.SetTitulo(titulo, -1);                   // index 0
//   for (WORD i = 0, n = recPag.GetQuantidadeBaixas(0); i < n; ++i)
//     tagREG_BAIXAPS baixa = recPag.GetBaixa(0, i);
#pragma once

#include <functional>
#include <vector>

#include "com/OleAuto.h"
#include "data/CacheChave.h"
#include "data/ChamadaRecPagTes.h"
#include "data/ChaveCacheRecPag.h"
#include "data/TextosCache.h"
#include "framework/CInterfacePtr.h"
#include "framework/CurrencyOperadores.h"
#include "framework/CTimer.h"
#include "mfc/CArray.h"
#include "mfc/CMap.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

class CContaFin;

class CRecPagTes {
 public:
  // What was read for one title of the list; the title's record stands
  // apart, at the same index of the records (a block is read straight into
  // them).
  struct REG_TITULO {
    BYTE valoresCarregados;
    WORD quantidadeNotas;
    BYTE comissoesCarregadas;
    WORD quantidadeComissoes;
    BYTE contasCarregadas;
    WORD quantidadeContabeis;
    CTextoCache contas;  // the classification text as rebuilt after the read
    BYTE ocorrenciasCarregadas;
    WORD quantidadeOcorrencias;
    BYTE baixasCarregadas;
    WORD quantidadeBaixas;
    BYTE retencoesCarregadas;
    WORD quantidadeRetencoes;
  };

  // One settlement of a title, with what was read for it.
  struct REG_BAIXA {
    tagREG_BAIXAPS baixa;
    BYTE contasCarregadas;
    WORD quantidadeContabeis;
    CTextoCache contas;
    BYTE reciboCarregado;
    CTextosRegistro<tagREG_BAIXAPS> textosBaixa;  // the texts in the record's slots
  };

  // One treasury entry of the list, with what was read for it.
  struct REG_LANCAMENTO {
    tagREG_TESOURARIAPS lancamento;
    BYTE valoresCarregados;
    BYTE contasCarregadas;
    WORD quantidadeContabeis;
    CTextoCache contas;
    BYTE titulosCarregados;
    WORD quantidadeTitulos;
    BYTE baixasAdiantamentoCarregadas;
    WORD quantidadeBaixasAdiantamento;
    BYTE reciboCarregado;
    BYTE retencoesCarregadas;
    WORD quantidadeRetencoes;
  };

  // One accounting line. The complement stays owned by the cache.
  struct REG_CONTABIL {
    WORD iConta;        // REG_ZR_CONTABIL offset 26
    CY vValor;          // offset 0
    WORD iFilial;       // offset 32; the element's branch where the line had none
    WORD iHistorico;    // offset 30
    BSTR bsComplemento;
  };

  // One management line under an accounting line.
  struct REG_GERENCIAL {
    WORD iContaGerencial;  // REG_ZR_GERENCIAL offset 24
    CY vValor;             // offset 0

    // Member-wise: the padding between members is not part of the value.
    friend bool operator==(const REG_GERENCIAL&, const REG_GERENCIAL&) = default;
  };

  // The fatura of a title.
  struct REG_FATURA {
    char numero[14];
    CY valor;

    // Member-wise: the padding between members is not part of the value.
    friend bool operator==(const REG_FATURA&, const REG_FATURA&) = default;
  };

  // One invoice (nota fiscal) of a title. The taxes stand in three orders:
  // codes, bases and rates; values; flags.
  struct REG_NOTA {
    char numero[14];
    char serie[6];
    WORD data;
    CY valorBruto;
    CY valorLiquido;
    char descricao[256];
    char codigoCofins[6];
    char codigoCsll[6];
    char codigoIrrf[6];
    char codigoPis[6];
    char codigoPisCofinsCsll[6];
    CY valorIrrf;
    CY valorInss;
    CY valorIss;
    CY valorPis;
    CY valorCofins;
    CY valorIrpj;
    CY valorCsll;
    CY valorFunrural;
    CY valorIcms;
    CY valorIpi;
    CY valorPisCofinsCsll;
    CY valorCaucao;
    CY valorOutros1;
    CY valorOutros2;
    CY valorTipo52;
    CY valorTipo53;
    CY valorTipo54;
    CY valorTipo55;
    CY baseCofins;
    CY baseCsll;
    CY baseIrrf;
    CY basePis;
    CY basePisCofinsCsll;
    CY aliquotaCofins;
    CY aliquotaCsll;
    CY aliquotaIrrf;
    CY aliquotaPis;
    CY aliquotaPisCofinsCsll;
    char contabilizaIrrf;
    char contabilizaCofins;
    char contabilizaCsll;
    char contabilizaPis;
    char contabilizaPisCofinsCsll;
    BYTE tipoIrrf;  // 4, 21, 22 or 23: the last income-tax line

    // Member-wise: the padding between members is not part of the value.
    friend bool operator==(const REG_NOTA&, const REG_NOTA&) = default;
  };

  // One highlight (charge or discount) of an invoice.
  struct REG_DESTAQUE {
    char nome[30];
    CY valor;
    char natureza;  // 'D' or 'C'
    LONG conta;

    // Member-wise: the padding between members is not part of the value.
    friend bool operator==(const REG_DESTAQUE&, const REG_DESTAQUE&) = default;
  };

  // The values of one treasury entry.
  struct REG_VALORES_LANCAMENTO {
    char codigoCofins[6];
    char codigoCsll[6];
    char codigoIrrf[6];
    char codigoPis[6];
    char codigoPisCofinsCsll[6];
    CY valorAdiantamento;
    CY valorIrrf;
    CY valorInss;
    CY valorIss;
    CY valorPis;
    CY valorCofins;
    CY valorCsll;
    CY valorPisCofinsCsll;
    CY valorCaucao;
    CY valorOutros1;
    CY valorOutros2;
    CY baseCofins;
    CY baseCsll;
    CY baseIrrf;
    CY basePis;
    CY basePisCofinsCsll;
    CY aliquotaCofins;
    CY aliquotaCsll;
    CY aliquotaIrrf;
    CY aliquotaPis;
    CY aliquotaPisCofinsCsll;
    CY valoresTipos24a26[3];
    BYTE tipoIrrf;
  };

  // Kinds of element for BuscaContas.
  static constexpr BYTE CONTAS_TITULO = 0;
  static constexpr BYTE CONTAS_BAIXA = 1;
  static constexpr BYTE CONTAS_LANCAMENTO = 2;

  CRecPagTes();
  CRecPagTes(const CRecPagTes&) = delete;
  CRecPagTes& operator=(const CRecPagTes&) = delete;
  virtual ~CRecPagTes();

  // Creates and initialises both servers. Called once, before anything else.
  void Inicializa(CString empresa, WORD usuario, LONG sessao);
  // The treasury server, still the object's; null before Inicializa made it.
  IQVZR_Tesouraria* GetTesouraria() const { return m_pITesouraria.GetInterfacePtr(); }
  // The receivables/payables server, the same way.
  IQVZR_RecPag* GetRecPag() const { return m_pIRecPag.GetInterfacePtr(); }

  // Titles. The list loaded by a selection (the list is expected empty:
  // RemoveTitulos first); a count of 0 leaves it as it was.
  void SetTitulos(REG_SELECAO_TITULOS selecao);
  // The same selection read `porBloco` titles at a time: the list holds one
  // block in turn (index 0 its first title, details read as for any list)
  // and `trata` runs on each; a result of `trata` other than S_OK ends the
  // read and is returned. The list is empty after. A failed server call is
  // reported and gone past (its block holds zeros), or, with
  // FalhaLeitura::Termina, ends the read and is returned.
  enum class FalhaLeitura { Continua, Termina };
  HRESULT PercorreTitulos(REG_SELECAO_TITULOS selecao, LONG porBloco, const std::function<HRESULT()>& trata,
                          FalhaLeitura falha = FalhaLeitura::Continua);
  // Position -1 appends the title; any other existing position takes the new
  // record and keeps what was read for the title there before.
  void SetTitulo(tagREG_RECPAGPS titulo, LONG posicao);
  LONG GetQuantidadeTitulos() const;
  tagREG_RECPAGPS GetTitulo(LONG indice) const;
  // The same record without a copy, for a walk over the list: good until
  // the list changes (SetTitulo, the next block, RemoveTitulos...).
  const tagREG_RECPAGPS& TituloDaLista(LONG indice) const;

  // Reads the fatura, invoices and highlights of a title (again on each call).
  void BuscaValores(LONG indice);
  REG_FATURA GetFatura(LONG indice);
  WORD GetQuantidadeNotas(LONG indice);
  REG_NOTA GetNota(LONG indice, WORD nota) const;
  WORD GetQuantidadeDestaques(LONG indice, WORD nota) const;
  REG_DESTAQUE GetDestaque(LONG indice, WORD nota, WORD destaque) const;

  WORD GetQuantidadeComissoes(LONG indice);
  tagREG_RECPAGPS GetComissao(LONG indice, WORD comissao) const;

  // Reads the accounting and management lines of a title (kind 0), a
  // settlement of a title (1) or an entry (2).
  void BuscaContas(LONG indice, WORD baixa, BYTE tipo);
  WORD GetQuantidadeContabeisTitulo(LONG indice);
  REG_CONTABIL GetContabilTitulo(LONG indice, WORD linha) const;
  WORD GetQuantidadeGerenciaisTitulo(LONG indice, WORD linha) const;
  REG_GERENCIAL GetGerencialTitulo(LONG indice, WORD linha, WORD gerencial) const;
  // Null until the accounting lines were read.
  BSTR GetContasTitulo(LONG indice) const;

  WORD GetQuantidadeOcorrencias(LONG indice);
  tagREG_OCORRENCIA_1_PS GetOcorrencia(LONG indice, WORD ocorrencia) const;

  // Settlements and receipts.
  WORD GetQuantidadeBaixas(LONG indice);
  tagREG_BAIXAPS GetBaixa(LONG indice, WORD baixa) const;
  // Each settlement of the title, in order, handed to `trata`: those read
  // already from the cache, else read for this walk and not kept (a report
  // that looks at each title's settlements once).
  void PercorreBaixas(LONG indice, const std::function<void(const tagREG_BAIXAPS&)>& trata);
  WORD GetQuantidadeContabeisBaixa(LONG indice, WORD baixa);
  REG_CONTABIL GetContabilBaixa(LONG indice, WORD baixa, WORD linha) const;
  WORD GetQuantidadeGerenciaisBaixa(LONG indice, WORD baixa, WORD linha) const;
  REG_GERENCIAL GetGerencialBaixa(LONG indice, WORD baixa, WORD linha, WORD gerencial) const;
  BSTR GetContasBaixa(LONG indice, WORD baixa) const;
  tagREG_RECIBOPS GetReciboBaixa(LONG indice, WORD baixa);
  // Reads receipt `numero` into the cache (0: nothing).
  void BuscaRecibo(LONG numero);
  // Empties the title list with every title cache and the receipts.
  void RemoveTitulos();
  // Takes the last title off the list with what was read for it (its
  // occurrence texts stay until RemoveTitulos); nothing on an empty list.
  void RemoveUltimoTitulo();

  // ---- Treasury side: entries, cheques received, profiler, withheld taxes
  // ---- (declared by the treasury half of the class).

  // Treasury entries. The list loaded by a selection (the list is expected
  // empty: RemoveLancamentos first); a count of 0 leaves it as it was.
  // 0, or the first failing call's result (a failed count leaves the list
  // as it was; a failed read leaves zeroed entries in it).
  HRESULT SetLancamentos(REG_SELECAO_LANCAMENTOS selecao);
  // The same selection read `porBloco` entries at a time: the list holds one
  // block in turn (index 0 its first entry, details read as for any list)
  // and `trata` runs on each. The first failing server call, or a result of
  // `trata` other than S_OK, ends the read and is returned. The list is
  // empty after.
  // `aceitaChave`, when given, picks the entries read by their keys (an
  // entry's month/year is that of its entry date); the others are not read.
  HRESULT PercorreLancamentos(REG_SELECAO_LANCAMENTOS selecao, LONG porBloco, const std::function<HRESULT()>& trata,
                              const std::function<bool(const REG_PONTEIRO_PS&)>& aceitaChave = {});
  // Appends the entry with nothing read for it.
  void SetLancamento(tagREG_TESOURARIAPS lancamento);
  LONG GetQuantidadeLancamentos() const;
  tagREG_TESOURARIAPS GetLancamento(LONG indice) const;
  REG_VALORES_LANCAMENTO GetValoresLancamento(LONG indice);
  WORD GetQuantidadeContabeisLancamento(LONG indice);
  // The same count from the entry's classification text its caller already
  // read (as the receivables server would answer it), which the server is
  // then not asked for; the rebuilt text (GetContasLancamento) is not made.
  WORD SetContasLancamento(LONG indice, BSTR texto);
  REG_CONTABIL GetContabilLancamento(LONG indice, WORD linha) const;
  WORD GetQuantidadeGerenciaisLancamento(LONG indice, WORD linha) const;
  REG_GERENCIAL GetGerencialLancamento(LONG indice, WORD linha, WORD gerencial) const;
  // Null until the accounting lines were read.
  BSTR GetContasLancamento(LONG indice) const;
  // The titles an entry paid (read for transaction codes 2 and 3 only).
  WORD GetQuantidadeTitulosLancamento(LONG indice);
  tagREG_RECPAGPS GetTituloLancamento(LONG indice, WORD titulo) const;
  // The settlements made with an advance.
  WORD GetQuantidadeBaixasAdiantamento(LONG indice);
  tagREG_ADIANTAMENTO_TESPS GetBaixaAdiantamento(LONG indice, WORD baixa) const;
  tagREG_RECIBOPS GetReciboLancamento(LONG indice);
  // Reads receipt `numero` from the server on every call.
  tagREG_RECIBOPS GetRecibo(LONG numero);
  // Empties the entry list with every entry cache and the receipts.
  void RemoveLancamentos();

  // Cheques received from others: the list is replaced by the server's
  // answer to the selection (left as it was when the call fails).
  void SetChequesTerceiros(REG_FILTRO_CHEQUES selecao);
  LONG GetQuantidadeChequesTerceiros() const;
  // Its notes text stays owned by the list.
  tagREG_CHEQUE_3PS GetChequeTerceiros(LONG posicao) const;
  void RemoveChequesTerceiros();

  // Attaches the profiler (not owned) when none is attached yet.
  void SetTimer(CTimer* timer);

  // Withheld taxes: reads the tax titles of title `indice` (origin 2
  // payable, 4 receivable) or of entry `indice` (origin 1); the server's
  // result, unreported. A failed read is tried again at the next count.
  HRESULT BuscaRetencao(LONG indice, LONG origem);
  WORD GetQuantidadeRetencoes(LONG indice);
  tagREG_RECPAGPS GetRetencao(LONG indice, WORD retencao) const;
  WORD GetQuantidadeRetencoesLancamento(LONG indice);
  tagREG_RECPAGPS GetRetencaoLancamento(LONG indice, WORD retencao) const;

  // ---- End of the treasury side.

 private:
  // An accounting line as the cache keeps it.
  struct CONTABIL_CACHE {
    REG_CONTABIL contabil;
    WORD quantidadeGerenciais;
    CTextoCache complemento;  // owns contabil.bsComplemento
  };
  // An invoice as the cache keeps it.
  struct NOTA_CACHE {
    REG_NOTA nota;
    WORD quantidadeDestaques;
  };

  template <class Valor>
  using CMapaChave = CMap<CHAVE_CACHE, const CHAVE_CACHE&, Valor, const Valor&>;
  template <class Valor>
  using CMapaNumero = CMap<LONGLONG, LONGLONG, Valor, const Valor&>;

  // One server call of this object (ChamaServidor).
  template <class Servidor, class Chamada>
  HRESULT Chama(Servidor* servidor, const LOCAL_CHAMADA& local, Chamada&& chamada) const
  {
    return ChamaServidor(m_pTimer, m_strEmpresa, servidor, local, chamada);
  }
  // The settlements of a title as the server gives them, into `baixas`
  // (zeros where the read fails; none when nothing of it was settled).
  void LeBaixasDoServidor(const tagREG_RECPAGPS& titulo, std::vector<tagREG_BAIXAPS>& baixas) const;
  // Empties the title list and its caches, receipts included; with
  // GuardaMemoria the list keeps its memory for the next block.
  enum class MemoriaLista { Libera, GuardaMemoria };
  void EsvaziaTitulos(MemoriaLista memoria = MemoriaLista::Libera);
  // Sets the filter and counts the selection (SetTitulos, PercorreTitulos);
  // `falha`, when given, receives the first failed call's result.
  LONG ContaSelecao(REG_SELECAO_TITULOS& selecao, HRESULT* falha = nullptr);
  // The records read into m_titulos become the list: each with nothing
  // read for it yet, and caches sized for them.
  void CarregaTitulos();
  // The entry list becomes `lancamentos`, with caches sized for them.
  void CarregaLancamentos(const std::vector<tagREG_TESOURARIAPS>& lancamentos);
  // Runs BuscaValores once per title and marks the values read.
  void CarregaValores(LONG indice);
  // Reads every highlight name into m_mapTextosDestaque.
  void LeTextosDestaque();
  // The receipt cached under `numero`, or zeros.
  tagREG_RECIBOPS ReciboEmCache(LONG numero) const;
  bool TemReciboEmCache(LONG numero) const;
  // Stores the accounting lines of `contas` under the element `indice`
  // (and settlement `baixa` for kind 1); answers the number stored.
  WORD GuardaContabeis(const CContaFin& contas, LONG indice, WORD baixa, BYTE tipo);

  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> m_pIRecPag;
  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_pITesouraria;
  CString m_strEmpresa;
  std::vector<tagREG_RECPAGPS> m_titulos;  // the list's records
  CArray<REG_TITULO> m_aTitulos;            // what was read for each, by the same index
  CMapaNumero<REG_FATURA> m_mapFaturas;  // by title index
  CMapaChave<NOTA_CACHE> m_mapNotas;
  CMapaNumero<CString> m_mapTextosDestaque;  // by highlight code
  CMapaChave<REG_DESTAQUE> m_mapDestaques;
  CMapaChave<tagREG_RECPAGPS> m_mapComissoes;
  CMapaChave<CONTABIL_CACHE> m_mapContabeisTitulo;
  CMapaChave<REG_GERENCIAL> m_mapGerenciaisTitulo;
  CMapaChave<tagREG_OCORRENCIA_1_PS> m_mapOcorrencias;
  // The texts of the occurrences read (byte 14 of each), owned here and
  // freed with the titles: copies of the records are good until then.
  std::vector<BstrSlot> m_textosOcorrencias;
  CCacheChave<REG_BAIXA> m_mapBaixas;  // refilled block after block
  std::vector<tagREG_BAIXAPS> m_baixasPercorridas;  // PercorreBaixas' buffer, kept for the next title
  CMapaChave<CONTABIL_CACHE> m_mapContabeisBaixa;
  CMapaChave<REG_GERENCIAL> m_mapGerenciaisBaixa;
  CMapaChave<tagREG_RECPAGPS> m_mapRetencoes;
  CArray<REG_LANCAMENTO> m_aLancamentos;
  CMapaNumero<REG_VALORES_LANCAMENTO> m_mapValoresLancamento;  // by entry index
  CMapaChave<CONTABIL_CACHE> m_mapContabeisLancamento;
  CMapaChave<REG_GERENCIAL> m_mapGerenciaisLancamento;
  CMapaChave<tagREG_RECPAGPS> m_mapTitulosLancamento;
  CMapaChave<tagREG_ADIANTAMENTO_TESPS> m_mapBaixasAdiantamento;
  CMapaNumero<REGISTRO_COM_TEXTOS<tagREG_RECIBOPS>> m_mapRecibos;  // by receipt number
  CMapaChave<tagREG_RECPAGPS> m_mapRetencoesLancamento;
  CRegistrosComTextos<tagREG_CHEQUE_3PS> m_aChequesTerceiros;
  CTimer* m_pTimer = nullptr;  // not owned; null: no profiling
};
