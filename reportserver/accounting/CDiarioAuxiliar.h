// CDiarioAuxiliar: the auxiliary journal of receivables or payables (report
// code 1, builder layouts "DAS", "DAD" and "DAC"). For a period it lists, day
// by day and account by account, every title posted ("LCTO.") and every
// settlement made ("BAIXA"), keeps a running balance per account, closes each
// account and each day with total lines and ends with a period summary. The
// accounts are the titles' customers or suppliers, or, in the classification
// variants, the accounting accounts of the titles' classification (or the
// management accounts linked to them). The journal can be separated by
// branch.
//
//   CDiarioAuxiliar diario;
//   diario.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = diario.DiarioAuxiliar(pedido);   // 0, DIARIO_SEM_MOVIMENTO or a failure
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "reportserver/accounting/ChaveContaDiario.h"
#include "reportserver/accounting/RegistrosCompactos.h"
#include "reportserver/accounting/TotaisDiario.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/IQVContasVinculadas.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/store/TabelaAberta.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// No title or settlement of the period: nothing was written.
inline constexpr HRESULT DIARIO_SEM_MOVIMENTO = 0x00040078;

class CDiarioAuxiliar : public CRelatorioBase {
 public:
  CDiarioAuxiliar();
  ~CDiarioAuxiliar() override;

  HRESULT DiarioAuxiliar(REG_VEDROLPS pedido);

  // The sort key of a row: branch (separated journals), date, account
  // (customer/supplier code or classification text), posting before
  // settlement, month/year and number. Never cut, whatever the lengths.
  static std::string ChaveOrdenacao(bool separaFilial, WORD filial, WORD data, const std::string& conta,
                                    WORD tipo, WORD mesAno, LONG numero);

 private:
  // One posting or settlement of the period.
  struct LinhaDiario {
    std::string chave;
    CY valor{};
    LONG conta = 0;
    LONG indiceBaixa = -1;
    LONG indiceTitulo = -1;
    WORD data = 0;
    WORD filial = 0;
    WORD tipo = 0;  // LANCAMENTO or BAIXA
    char lado = 0;  // 'E', 'S' or 0
  };
  // The names of a customer/supplier of the journal, read for its heading.
  struct NomesConta {
    std::string nome;
    std::string segundoNome;
  };
  // An accounting account of the period summary.
  struct ContaResumo {
    LONG conta = 0;
    std::string classificacao;
  };

  // Set-up and gathering (CDiarioAuxiliar.cpp).
  HRESULT InicializaServidores();
  void FinalizaServidores();
  HRESULT Executa();
  void LeVariante();
  void LeContasSelecionadas();
  REG_FILTRO_RECPAGPS FiltroTitulos() const;
  HRESULT LeTitulos();
  HRESULT ReuneTitulo(const tagREG_RECPAGPS& titulo);
  HRESULT ReuneBaixas(const tagREG_RECPAGPS& titulo, LONG& indiceTitulo);
  HRESULT LeAdiantamentos();
  // An advance of a listed person (any person without a list) into its total.
  void SomaAdiantamento(const tagREG_TESOURARIAPS& lancamento, const std::string& lista);
  // What came before the period, in the person's balance and the opening total.
  void SomaAoSaldoAnterior(LONG pessoa, WORD filial, CY valor);
  // The amount held for the last person into that person's balance.
  void GuardaAnteriorPendente();
  // A person's posting or settlement row, with its sort key.
  void AcrescentaLinha(LinhaDiario linha, WORD mesAno, LONG numero);
  // The title's index, kept in the titles the first time.
  LONG GuardaTitulo(const tagREG_RECPAGPS& titulo, LONG& indiceTitulo);
  ChaveContaDiario Chave(LONG conta, WORD filial) const;

  // Accounting lines (CDiarioAuxiliarContabil.cpp).
  HRESULT ReuneContabil(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS* baixa, LONG& indiceTitulo);
  HRESULT ExpandeLinha(const REG_ZR_CONTABIL& linha, const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS* baixa,
                       LONG& indiceTitulo, LONG& indiceBaixa);
  HRESULT IncluiLinhaContabil(LONG conta, CY valor, const REG_CONTA_VINCULADA* vinculada,
                              const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS* baixa, LONG& indiceTitulo,
                              LONG& indiceBaixa);
  HRESULT PlanoDaConta(LONG conta, const REG_CONTA_VINCULADA* vinculada, const _RegContaPS*& registro);
  const _RegContaPS* PlanoConhecido(LONG conta) const;

  // Printing of the rows (CDiarioAuxiliarLinhas.cpp).
  HRESULT ImprimeLinhas();
  // The row with its title and, of a settlement row, its settlement.
  HRESULT ImprimeLinha(const LinhaDiario& linha, const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS* baixa,
                       CY saldo);
  HRESULT TextoColuna(WORD coluna, const LinhaDiario& linha, const tagREG_RECPAGPS& titulo,
                      const tagREG_BAIXAPS* baixa, CY saldo, CString& texto);
  HRESULT TextoHistorico(const tagREG_RECPAGPS& titulo, CString& texto);
  HRESULT NomeDocumento(WORD tipo, CString& nome);
  // The row's amount into its account's running balance and the totals.
  void SomaLinha(const LinhaDiario& linha, CY& saldo);
  // The account's closing balance into the day's, and its total line.
  void FechaConta(LONG conta, WORD filial);

  // Headings, value lines and totals (CDiarioAuxiliarCabecalhos.cpp).
  HRESULT ImprimeFilial(WORD filial, bool primeiro);
  void ImprimeData(WORD data, bool primeiro);
  HRESULT ImprimeConta(LONG conta, WORD filial);
  void ImprimeSeparador(WORD tipo);
  void Imprime(const CString& rotulo, CY valor);
  void ImprimeValores(const tagREG_BAIXAPS& baixa);
  void ImprimeVariacao(CY valor, const char* ativa, const char* passiva, IndiceTotalDiario liquido,
                       IndiceTotalDiario ganhos, IndiceTotalDiario perdas);
  void ImprimeTotalConta(LONG conta, WORD filial);
  void ImprimeTotalDia(WORD data);
  // One builder line: the text each chosen position or column gets (empty
  // for the others); with `primeiro`, the columns are declared.
  using TextoDaColuna = std::function<CString(WORD posicao, WORD coluna)>;
  void AdicionaLinhaColunas(const TextoDaColuna& textoDaColuna, bool primeiro = false);
  // A heading: the separator line, then one line with the marked `texto` at
  // column `posicao` and the `valores` under their fields.
  using ValorDoCampo = std::pair<WORD, CString>;
  void ImprimeCabecalho(WORD posicao, const CString& texto, std::initializer_list<ValorDoCampo> valores,
                        bool primeiro = false);

  // Period summary (CDiarioAuxiliarResumo.cpp).
  void ImprimeResumoPeriodo(WORD filial);
  void ImprimeResumoCadastros();
  void ImprimeResumoContabil(WORD filial);
  CString LegendaOutros(bool segunda);

  bool Contabil() const { return m_cTipoRelatorio == 2 || m_cTipoRelatorio == 5; }
  bool Detalhado() const { return m_cTipoRelatorio == 1 || m_cTipoRelatorio == 4; }
  bool Sintetico() const { return m_cTipoRelatorio == 0 || m_cTipoRelatorio == 3; }
  bool Receber() const { return m_cTipoRelatorio <= 2; }
  WORD LarguraColuna(WORD coluna) const;

  BYTE m_cTipoRelatorio = 0;
  CString m_strLado;
  CString m_strCodigo;
  bool m_bListaContas = false;
  bool m_bSeparaFilial = false;
  bool m_bVinculadas = false;

  // The titles and settlements the rows refer to.
  RegistrosCompactos<tagREG_RECPAGPS> m_titulos;
  RegistrosCompactos<tagREG_BAIXAPS> m_baixas;
  std::vector<LinhaDiario> m_linhas;
  std::vector<ContaResumo> m_resumo;

  std::map<WORD, CY> m_adiantamentosFilial;
  std::map<WORD, CY> m_anteriorFilial;
  std::map<ChaveContaDiario, CY> m_movimentoContabil;
  // The balance of each account, asked once per title read, in no order of
  // account: small entries, apart from the names of the accounts printed.
  TabelaAberta<CY> m_saldos;
  TabelaAberta<NomesConta> m_nomes;
  // A title and its settlements before the period are one person's, mostly:
  // their amounts are held and added to the balance once.
  std::optional<std::pair<ChaveContaDiario, CY>> m_anteriorPendente;
  std::map<LONG, _RegContaPS> m_planos;
  std::map<WORD, tagREG_CADDOCPS> m_documentos;
  std::set<LONG> m_selecionadas;

  TotaisDiario m_totais;
  // The captions of the two "other values" of the company master record.
  std::optional<std::array<CString, 2>> m_legendasOutros;
};
