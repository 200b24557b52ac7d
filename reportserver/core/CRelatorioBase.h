// CRelatorioBase: the base of every report class of the report server. One
// object serves one request: it keeps the session and a copy of the request,
// owns the report builder, builds lines through it (registered columns or
// direct appends), and reaches the suite's registers through server
// pointers created on first use and caches that live as long as the object.
//
//   CRelCadastroCFRT relatorio;                    // derives from CRelatorioBase
//   relatorio.Inicializa(empresa, usuario, sessao);
//   // in the main method:
//   m_regVEDROLPS = *pedido;
//   if (HRESULT hr = InicializaMontaRelatorio("PZR"); hr < 0) return hr;
//   SetTotalCamposRelatorio(2, campos);
//   ComecaLinha(); SetCampo(101, &nome); MontaLinha(true); TerminaLinha();
//   return m_pMontaRelatorio->GeraRelatorio();
//
// Every operation opens a trace guard "CRelatorioBase::<operation>" on the
// object's profiler, which is never switched on here. Lookups answer the
// servers' results unchanged and show nothing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "brastiel/CMontaRelatorio.h"
#include "com/OleAuto.h"
#include "data/CDadosCFRT.h"
#include "data/CDadosSarvo.h"
#include "data/CRecPagTes.h"
#include "data/CContaFin.h"
#include "data/CZRIndices.h"
#include "servers/interfaces/QVCFRT.h"
#include "framework/CFeriados.h"
#include "framework/CInterfacePtr.h"
#include "framework/CTimer.h"
#include "mfc/CString.h"
#include "reportserver/core/CContasVinculadas.h"
#include "reportserver/core/CRelatorioBaseCFRTLidos.h"
#include "reportserver/core/CPrioridadeThread.h"
#include "reportserver/core/RegistrosRelatorioBase.h"
#include "servers/interfaces/Clsids.h"
#include "servers/store/TabelaPorChave.h"
#include "servers/interfaces/IQVCategoria.h"
#include "servers/interfaces/IQVContasBancarias.h"
#include "servers/interfaces/IQVDocumento.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/interfaces/IQVIntegracao.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/IQVPQ_Usuario.h"
#include "servers/interfaces/IQVPortador.h"
#include "servers/interfaces/IQVTipoCobranca.h"
#include "servers/interfaces/IQVVeiculo.h"
#include "servers/interfaces/IQVVencimento.h"
#include "servers/interfaces/IQVYH_Filial.h"
#include "servers/interfaces/IQVZR_Cobranca.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosCategoria.h"
#include "servers/interfaces/RegistrosCobranca.h"
#include "servers/interfaces/RegistrosDocumento.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "servers/interfaces/RegistrosHistorico.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosPortador.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosSessao.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/interfaces/RegistrosTipoCobranca.h"
#include "servers/interfaces/RegistrosUsuario.h"
#include "servers/interfaces/RegistrosVencimento.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The name readers give for code 0.
inline constexpr char CODIGO_NAO_INFORMADO[] = "Código não informado";

class CRelatorioBase {
 public:
  CRelatorioBase();
  virtual ~CRelatorioBase();
  CRelatorioBase(const CRelatorioBase&) = delete;
  CRelatorioBase& operator=(const CRelatorioBase&) = delete;

  // Life cycle and builder set-up (CRelatorioBase.cpp).
  // Keeps the session and initialises the data objects; always 0.
  HRESULT Inicializa(CString empresa, WORD usuario, LONG sessao);
  // Ends the builder and releases the servers; may run more than once.
  void Finaliza();
  // Creates the builder for the three-letter code; 0, or the failure of the
  // builder or of the branch server's period.
  HRESULT InicializaMontaRelatorio(CString codigoRelatorio);
  // The same with a builder of the report's own kind.
  HRESULT InicializaMontaRelatorio(CString codigoRelatorio, std::unique_ptr<CMontaRelatorio> montador);

  // Registered columns and line building (CRelatorioBaseLinhas.cpp).
  void SetTotalCamposRelatorio(WORD quantidade, const REG_CAMPO_RELATORIO* campos);
  void AlteraCampoRelatorio(REG_CAMPO_RELATORIO campo);
  // Nonzero, and the descriptor (when `descritor` is not null), for a
  // registered column.
  BOOL ProcuraCampo(WORD campo, REG_CAMPO_RELATORIO** descritor);
  void ComecaLinha();
  void ComecaLinhaSubordinada();
  // `valor` points to a CString (kinds 1, 7, 8), a WORD (2, 6), a LONG (3)
  // or a CY (5, 24); null stores an empty value.
  void SetCampo(WORD campo, const void* valor);
  bool MontaLinha(bool comDetalhes);
  bool MontaLinhaSubordinada(bool comDetalhes);
  bool AdicionaCamposDaLinha(bool subordinada, bool comDetalhes);
  void TerminaLinha();
  void TerminaLinhaSubordinada();

  // Direct appends of one value for the current field (CRelatorioBaseAdiciona.cpp).
  void AdicionaValor(CY valor, bool subordinada);
  void AdicionaString(const CString& texto, WORD largura, bool subordinada, const CString& textoDetalhe);
  // AdicionaString of a text not held in a CString (a record's field).
  void AdicionaTrecho(std::string_view texto, WORD largura, bool subordinada, const char* textoDetalhe);
  void AdicionaDataString(const CString& texto, WORD largura, bool subordinada);
  void AdicionaData(WORD data, bool subordinada);
  void AdicionaUSHORT(WORD valor, bool subordinada);
  void AdicionaLONG(LONG valor, bool subordinada);

  // Server pointers, created and initialised on first use; 0 or the failure
  // (CRelatorioBaseServidores.cpp).
  HRESULT PonteiroPortador();
  HRESULT IntefacePqstdc();
  HRESULT PonteiroCobranca();
  HRESULT PonteiroPagamento();
  HRESULT PonteiroIDocumento();
  HRESULT PonteiroPlano();
  HRESULT PonteiroPlanoGerencial();
  HRESULT PonteiroIntegracao();
  HRESULT PonteiroDocumento();
  HRESULT PonteiroHistorico();
  HRESULT PonteiroFilial();
  HRESULT PonteiroVencimento();
  HRESULT PonteiroRecPag();
  HRESULT PonteiroContas();
  HRESULT PonteiroVeiculos();
  HRESULT PonteiroComponentes();
  // The conversion into the request's index, from the treasury record.
  void PreparaConversaoIndice();

  // Readers of lists read once (CRelatorioBaseListas.cpp).
  CString GetNomePortador(WORD portador);
  void GetDadosPortador(WORD portador, REG_PORTADOR* registro);
  CString GetNomeCobranca(WORD cobranca);
  BOOL GetDadosCobranca(WORD cobranca, _REG_DOCUMENTOPS* registro);
  CString GetNomePagamento(WORD pagamento);
  CString GetNomeDocumento(WORD documento);
  void GetDadosDocumento(WORD documento, tagREG_CADDOCPS* registro);
  CString GetNomeVencimento(BYTE vencimento);

  // Readers of the plans and histories (CRelatorioBasePlanos.cpp).
  HRESULT GetMestre(REG_MESTRE_RECPAGPS* mestre);
  HRESULT LerPlano(LONG posicao, _RegContaPS* conta);
  CString GetNomeCFRT(LONG posicao);
  void GetDadosCFRT(LONG posicao, REG_DADOS_CFRT* dados);
  HRESULT LerPlanoGerencial(LONG posicao);
  void GetDadosGerencial(LONG posicao, _RegContaPS* conta);
  // Whether the management account at `posicao` is the one classified
  // `classificacao` or one under it.
  bool GerencialSob(LONG posicao, const CString& classificacao);
  // Whether any management line of a record is under `classificacao`;
  // `gerenciais(linha)` counts the lines of accounting line `linha` and
  // `gerencial(linha, g)` reads one.
  template <typename Gerenciais, typename Gerencial>
  bool AlgumaGerencialSob(const CString& classificacao, WORD contabeis, Gerenciais gerenciais, Gerencial gerencial)
  {
    for (WORD linha = 0; linha < contabeis; ++linha)
      for (WORD g = 0; g < gerenciais(linha); ++g)
        if (GerencialSob(gerencial(linha, g).iContaGerencial, classificacao))
          return true;
    return false;
  }
  CString GetNomeHistorico(LONG historico);
  HRESULT LerHistorico(LONG historico);
  HRESULT LeDadosHistorico(LONG historico, REG_HISTORICO* registro);

  // Readers of the registers kept in maps (CRelatorioBaseCadastros.cpp).
  HRESULT GetDadosFilial(WORD filial, REG_FILIAL* registro);
  HRESULT InicializaCfrt();
  HRESULT LeCFRT(LONG codigo, QVCFRT* registro);
  HRESULT LeCategoria(WORD categoria, REG_CATEGORIA* registro);
  HRESULT GetDadosCarteiraCobranca(WORD carteira, REG_CARTEIRA_COBRANCA* registro);
  HRESULT GetFiliaisAtivas();

  // Charges of a title and its due date off non-business days
  // (CRelatorioBaseEncargos.cpp). Results are cut to two decimals.
  CY ValorJuros(const tagREG_RECPAGPS* titulo, WORD data);
  CY ValorMulta(const tagREG_RECPAGPS* titulo, WORD data);
  CY ValorDesconto(const tagREG_RECPAGPS* titulo, WORD data);
  // The charges at the reference date, computed once per title: before each
  // title the report calls PreparaEncargos (or sets the members itself).
  void PreparaEncargos(const tagREG_RECPAGPS* titulo, WORD dataReferencia);
  CY ValorJuros(const tagREG_RECPAGPS* titulo);
  CY ValorMulta(const tagREG_RECPAGPS* titulo);
  CY ValorDesconto(const tagREG_RECPAGPS* titulo);
  // True for a Sunday, a Saturday or a holiday; kept per date.
  bool DataNegada(WORD data);
  // `dia` when it is not denied, else the nearest day before it (`antecipa`)
  // or after it that is not.
  WORD DiaNaoNegado(WORD dia, bool antecipa);
  // 0 and the due date moved off non-business days (and by the portfolio's
  // float), or the failure of a read.
  HRESULT GetVencimentoDataValor(tagREG_RECPAGPS titulo, WORD* data);
  // a × b ÷ c rounded to two decimals.
  static CY CalculaProporcional(CY a, CY b, CY c);

  // Cursor over the accounting and management lines of one title or entry
  // (CRelatorioBaseContas.cpp). `tipo` 1 is a treasury entry.
  void SetDadosTitulo(WORD mesAno, LONG numero, BYTE tipo);
  void BuscaContas();
  bool ProximaConta(char tipo);
  void SetProximaConta(char tipo);
  CString GetCodigoConta(char tipo);
  CString GetNomeConta(char tipo);
  CString GetClassificacaoConta(char tipo);
  CY GetValorConta(char tipo) const;
  WORD GetIndiceContabil() const { return m_wIndiceContabil; }
  WORD GetIndiceGerencial() const { return m_wIndiceGerencial; }
  // Title key (MontaCodigoMensal) to the numbers of the groups holding it.
  using MapaNumerosTitulo = std::map<DWORD, CString>;
  HRESULT MontaListaNumerosPorTitulo(MapaNumerosTitulo& mapa, BYTE seletor);
  // The number of '.' in a classification.
  static int GetNivelClassificacao(const char* classificacao);
  // The prefix of the management classifications the entry lines keep.
  void AtribuiTexto(const CString& texto) { m_strPrefixoGerencial = texto; }
  const CString& GetPrefixoGerencial() const { return m_strPrefixoGerencial; }

  // Completes a treasury entry's main line and adds the subordinate lines
  // of its titles, accounting lines and management lines, with the fields
  // the layout chooses (CRelatorioBaseSubordinada.cpp). 0 or a failure.
  HRESULT ProcessaSubordinada(tagREG_TESOURARIAPS lancamento, BYTE detalhesPrincipal, BYTE* detalhesSubordinada,
                              BYTE porTitulo, BYTE classificacao, BYTE repete);

  // The classification of an entry paid in part with advances: its own part
  // (`propria` rescaled to the entry's own value) and, for each advance
  // settlement of the request's period, its title's classification rescaled
  // to the advance amount; with `contaCliente` the title's customer or
  // supplier in every accounting line (CRelatorioBaseAdiantamento.cpp).
  CContaFin ProcessaAdiantamento(const tagREG_TESOURARIAPS& lancamento, const CContaFin& propria,
                                 BYTE contaCliente, LONG chave);

  // Sort orders for qsort and OrdenaVetor (CRelatorioBaseOrdens.cpp).
  static int ComparaRegistros(const void* primeiro, const void* segundo);
  static int ComparaContasPorClassificacao(const void* primeiro, const void* segundo);
  static int ComparaTitulosPorData(const void* primeiro, const void* segundo);
  // `relatorio` is the CRelatorioBase whose payment-form names are used.
  static int ComparaLancamentos(void* relatorio, const void* primeiro, const void* segundo);
  // The name of a payment form, read once per code.
  CString GetNomeFormaPagamento(BYTE forma);

 protected:
  // A value set on the current line: none, text, 16-bit, 32-bit or currency.
  using ValorLinha = std::variant<std::monostate, CString, WORD, LONG, CY>;

  REG_VEDROLPS m_regVEDROLPS{};  // the request, stored by the main method
  CString m_strEmpresa;
  WORD m_wUsuario = 0;
  LONG m_lSessao = 0;

  std::unique_ptr<CMontaRelatorio> m_pMontaRelatorio;
  WORD m_wQtdeCamposEscolhidos = 0;
  WORD m_wCampoAtual = 0;            // the field the direct appends declare
  BYTE m_bPrimeiraLinha = 0;         // 1: direct appends on main lines declare details
  BYTE m_bPrimeiraLinhaSubordinada = 1;
  BYTE m_bDetalheCampos = 1;         // last argument of MontaLinha's AdicionaDetalhe
  BYTE m_bNotasFiscais = 0;          // a flag of the invoices report

  CTimer m_timer;
  CRecPagTes m_recPagTes;
  CDadosSarvo m_dadosSarvo;
  CDadosCFRT m_dadosCFRT;
  BYTE m_bCfrtInicializado = 0;

  // Servers.
  CInterfacePtr<IQVPortador, IID_IQVPortador> m_pPortador;
  CInterfacePtr<IQVTipoCobranca, IID_IQVTipoCobranca> m_pPqstdc;
  CInterfacePtr<IQVTipoCobranca, IID_IQVTipoCobranca> m_pIDocumento;
  CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano> m_pPlano;
  CInterfacePtr<IQVContasBancarias, IID_IQVContasBancarias> m_pBanco;
  CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano> m_pPlanoGerencial;
  CInterfacePtr<IQVIntegracao, IID_IQVIntegracao> m_pIntegracao;
  CInterfacePtr<IQVDocumento, IID_IQVDocumento> m_pDocumento;
  CInterfacePtr<IQVHistoricos, IID_IHistoricos> m_pHistorico;
  CInterfacePtr<IQVYH_Filial, IID_IQVYH_Filial> m_pFilial;
  CInterfacePtr<IQVVencimento, IID_IQVVencimento> m_pVencimento;
  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> m_pRecPag;
  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_pTesouraria;
  CInterfacePtr<IQVVeiculo, IID_IQVVeiculo> m_pVeiculo;
  CInterfacePtr<IQVZR_Cobranca, IID_IQVZR_Cobranca> m_pCarteira;
  CInterfacePtr<IQVCategoria, IID_IQVCategoria> m_pCategoria;

  REG_PARAMETROS_TESOURARIA m_regParametrosTesouraria{};  // treasury slot 10
  REG_MESTRE_RECPAGPS m_regMestre{};                      // the company master record, for the reports
  FILIAIS_ATIVAS m_filiaisAtivas{};
  BYTE m_bFiliaisAtivasCarregadas = 0;

  // Charges of the title in hand (second forms) and the formula in use.
  char m_cFormulaJuros = 0;
  WORD m_wDataReferencia = 0;
  CY m_cyJuros{};
  CY m_cyMulta{};
  CY m_cyDesconto{};
  CY m_cyLimite{};
  CFeriados m_feriados;
  std::map<WORD, BYTE> m_mapDiasNegados;

  // Conversion of the amounts into the request's index (treasury reports):
  // on when the request names one; the index name upper-cased.
  CZRIndices m_zrIndices;
  BYTE m_bConverteIndice = 0;
  CString m_strIndice;
  WORD m_wIndiceConversao = 0;

  // Links between accounting and management accounts (the reports that use
  // them initialise it).
  CContasVinculadas m_contasVinculadas;

  // Group numbers of payable and receivable titles (fields 227 and 228 of
  // the treasury entry lines).
  MapaNumerosTitulo m_mapNumerosPagar;
  MapaNumerosTitulo m_mapNumerosReceber;

  // Account-line cursor.
  WORD m_wMesAnoConta = 0;
  LONG m_lNumeroConta = -1;
  BYTE m_bTipoConta = 0;
  BYTE m_bContasBuscadas = 0;
  BYTE m_bContabilCarregada = 0;
  BYTE m_bGerencialCarregada = 0;
  WORD m_wIndiceContabil = 0;
  WORD m_wIndiceGerencial = 0;
  CContaFin m_contaFin;
  REG_DADOS_CFRT m_contaContabil{};
  _RegContaPS m_contaGerencial{};
  CString m_strPrefixoGerencial;

  // Lowest normal priority while the report object lives.
  CPrioridadeThread m_prioridade{THREAD_PRIORITY_LOWEST};

 private:
  // The period ProcessaAdiantamento last gave the server's title filter.
  std::optional<std::pair<WORD, WORD>> m_periodoFiltroAdiantamento;

  struct LinhaLancamento;
  // The text, width and kind of a field of a treasury entry line; false for
  // a field outside the entry lines' table.
  bool CampoLancamento(LinhaLancamento& linha, WORD campo, CString& texto, WORD& largura, WORD& tipo, HRESULT& falha);
  // A history expanded from its code's template and a complement.
  HRESULT Historico(WORD codigo, CString complemento, CString& texto, bool exigeLeitura);
  // The registry key of a column number: "%04d".
  static std::string ChaveCampo(WORD campo);
  // Session records of the servers' initialisations.
  REG_INICIALIZA_PS RegistroPlano(char tipo) const;
  REG_SESSAO_PS RegistroDocumento() const;
  REG_INICIALIZA_CATEGORIA RegistroCategoria() const;
  // The builder's calls of one value on a main or subordinate line.
  void AdicionaNaLinha(const void* valor, WORD tamanho, bool subordinada);
  void AdicionaDireto(const void* valor, WORD tamanho, WORD tipo, bool subordinada, const char* textoDetalhe);
  // A text in a zeroed buffer of `largura` bytes, as the builder reads it.
  void AdicionaTextoNaLargura(std::string_view texto, WORD largura, WORD tipo, bool subordinada,
                              const char* textoDetalhe);
  // A reader's server list of one kind of the standard-data server.
  HRESULT LeTiposDocumento(const char* tipo, std::vector<_REG_DOCUMENTOPS>& lista);
  HRESULT CriaPlanoEBanco();
  HRESULT CriaTesouraria();
  HRESULT CriaPlanoTipo(CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano>& plano, char tipo);
  void LiberaServidores();

  // The buffer of the direct text appends: all zeros between them, so each
  // append writes and clears only its text.
  std::vector<char> m_textoNaLargura;
  // Registered columns and the values of the current line.
  std::map<std::string, REG_CAMPO_RELATORIO> m_mapCampos;
  LONG m_lTotalCampos = 0;
  std::map<WORD, ValorLinha> m_mapValoresLinha;
  LONG m_lQtdeCamposLinha = 0;

  // Caches.
  std::vector<REG_PORTADOR> m_portadores;
  std::vector<_REG_DOCUMENTOPS> m_cobrancas;
  std::map<WORD, std::size_t> m_mapCobrancas;  // code → index in m_cobrancas
  BYTE m_bCobrancasLidas = 0;
  std::vector<_REG_DOCUMENTOPS> m_pagamentos;
  BYTE m_bPagamentosLidos = 0;
  std::vector<tagREG_CADDOCPS> m_documentos;
  TabelaPorChave<LONG, REG_DADOS_CFRT> m_mapPlano;
  std::map<LONG, _RegContaPS> m_mapGerencial;
  std::map<LONG, REG_HISTORICO> m_mapHistoricos;
  std::map<LONG, REG_HISTORICO> m_mapDadosHistoricos;
  std::map<WORD, REG_FILIAL> m_mapFiliais;
  CFRTLidos m_mapCFRT;
  std::map<WORD, REG_CATEGORIA> m_mapCategorias;
  std::map<WORD, REG_CARTEIRA_COBRANCA> m_mapCarteiras;
  std::map<BYTE, CString> m_mapFormasPagamento;
};
