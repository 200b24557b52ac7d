// CRelPosicaoGeral: the general position of the open receivables or
// payables at a position date (report 6). Every open title is aged into a
// band of days overdue or to fall due; the vertical variant (builder codes
// "PRE", "PPA", "PRG") prints the bands with their totals and percentages,
// optionally a ranking of customers or suppliers per band and the totals by
// bearer and by due month; the horizontal variant ("PHR", "PHP") prints one
// line per customer or supplier and section with a column per band.
//
//   CRelPosicaoGeral relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.PosicaoGeralTitulos(&pedido);
//
// Files: CRelPosicaoGeral.cpp (selection), CRelPosicaoGeralFaixas.cpp
// (open amounts, bands and accumulations), CRelPosicaoGeralSaida.cpp (the
// vertical output), CRelPosicaoGeralHorizontal.cpp (the horizontal output).
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Nothing to print: no title selected, or none left after the settlement
// window.
inline constexpr HRESULT POSICAO_SEM_TITULOS = 0x00040078;

// Rows of the band table: 0-7 overdue bands, 8 their total, 9-16 the bands
// to fall due, 17 their total.
inline constexpr WORD FAIXA_TOTAL_VENCIDOS = 8;
inline constexpr WORD FAIXA_PRIMEIRA_A_VENCER = 9;
inline constexpr WORD FAIXA_TOTAL_A_VENCER = 17;
inline constexpr WORD QUANTIDADE_FAIXAS = 18;

// The band of a title: `regraVencimento` is its due-date rule code (above 1:
// band 9 whatever the date); `faixasLongas` splits what is over 90 days into
// 91-120, 121-150, 151-180, 181-360 and over 360.
WORD FaixaDoTitulo(WORD vencimento, WORD dataPosicao, BYTE regraVencimento, bool faixasLongas);

// The caption of a row of the band table for the position date.
CString LegendaDaFaixa(WORD faixa, WORD dataPosicao, bool faixasLongas);

// dd/mm/aa of the day `dias` days after the compact date `data` (before it
// when negative), counted on the calendar, so past 31/12/2026 as well,
// where compact dates end; "00/00/00" for the empty date.
CString TextoDataDeslocada(WORD data, int dias);

class CRelPosicaoGeral : public CRelatorioBase {
 public:
  // 0 (the report was written), POSICAO_SEM_TITULOS with nothing written,
  // or the negative failure of a server, of an index conversion or of the
  // builder.
  HRESULT PosicaoGeralTitulos(REG_VEDROLPS* pRegVEDROLps);

 protected:
  // One remaining title as the walk reads it.
  struct ItemTitulo {
    CY valor{};
    WORD cobranca = 0;  // only when the layout shows field 104
    WORD portador = 0;  // only when the layout shows field 105
    WORD faixa = 0;
  };

  // One customer or supplier in one band (ranking) or in one section
  // (horizontal lines).
  struct EntradaParte {
    LONG posicao = 0;
    BYTE faixaOuSecao = 0;
    CString codigo;  // at most 11 characters
    CString nome;    // at most 70 characters
    CY valor{};
  };

  // Special lines of the builder.
  static constexpr BYTE LINHA_SEPARADORA = 100;
  static constexpr BYTE LINHA_ABRE_CABECALHO = 250;
  static constexpr BYTE LINHA_FECHA_CABECALHO = 251;
  // Keys of the totals of the payables kept apart, beside their bands.
  static constexpr WORD PAGAR_VENCIDOS = 65533;
  static constexpr WORD PAGAR_A_VENCER = 65534;
  static constexpr WORD PAGAR_EM_ABERTO = 65535;

  struct Faixa {
    CY total{};
    CString legenda;
  };

  // Selection (CRelPosicaoGeral.cpp).
  REG_SELECAO_TITULOS MontaFiltro() const;
  HRESULT PreparaIndices();
  // Adds the titles of the list that stay in the report, converted into
  // the request's index when it names one; the first sets the report up
  // (SetDados) and `comTitulos` becomes true.
  HRESULT AdicionaRestantes(const char* codigoRelatorio, bool& comTitulos);
  CY SomaBaixasNaJanela(LONG indice);
  // SomaBaixasNaJanela of each title of the list, in one server call; where
  // that call fails, title by title.
  std::vector<CY> SomasBaixasNaJanela(LONG quantidade);
  // A failed builder initialisation is kept for GeraRelatorio.
  void SetDados(const char* codigoRelatorio);

  // Open amounts, bands and accumulations (CRelPosicaoGeralFaixas.cpp).
  void AdicionaNaLista(const tagREG_RECPAGPS& titulo);
  void AcumulaTotais();
  void OrdenaLista();
  CY ValorEmAberto(const tagREG_RECPAGPS& titulo);
  void AcumulaRanking(const tagREG_RECPAGPS& titulo, WORD faixa, CY valor);

  // Vertical output (CRelPosicaoGeralSaida.cpp).
  HRESULT GeraRelatorio();
  void LinhaDetalhe(LONG item, const CString& legenda, CY valor, CY base, const CString& codigo, WORD faixa,
                    LONG posicao);
  static void CalculaPercentual(CY base, CY valor, CString& textoValor, CString& textoPercentual);
  // Byte by byte, as the system orders texts.
  static bool TextoMenor(const CString& a, const CString& b);
  void PreparaRanking();
  void ProcessaMap(int tipo, const std::map<WORD, CY>& mapa);
  void ImprimeDados(const CString& texto, CY valor);
  void CabecalhoAdicional();
  void FechaFaixa(LONG item, const CString& legenda, CY soma, WORD faixa);
  void LinhasDoRanking(WORD faixa);
  void AdicionaColunaVertical(WORD campo, LONG item, const CString& legenda, CY valor, CY base, const CString& codigo,
                              WORD faixa);
  CY ValorPagarDaLinha(LONG item, const CString& legenda, const CString& codigo, WORD faixa) const;

  // Horizontal output (CRelPosicaoGeralHorizontal.cpp).
  void LinhaDetalheHorizontal(LONG item, const CString& legenda, CY valor, const CString& codigo, WORD faixa,
                              LONG posicao);
  void ProcessaPosicaoHorizontal();
  void ImprimeTotal(int tipo, CY total);
  void ImprimeLinhaParte(const EntradaParte& parte, CY totalDaSecao, CY outraSecao);

  // Settings of SetDados.
  WORD m_wDataPosicao = 0;
  WORD m_wPortador = 0;
  WORD m_wTipoCobranca = 0;
  BYTE m_cConsiderarJuros = 0;
  bool m_bFaixasLongas = false;     // cStatusCFRT
  bool m_bPercentualNoTotal = false;  // cTipoRecursos
  BYTE m_bOrdemHorizontal = 0;      // low byte of iTamanhoLivro
  BYTE m_bEscala = 0;               // low byte of iDataFinal
  bool m_bHorizontal = false;
  bool m_bRanking = false;
  bool m_bComCobranca = false;
  bool m_bComPortador = false;
  HRESULT m_hrMontador = S_OK;      // a failed builder initialisation

  // Accumulators.
  Faixa m_faixas[QUANTIDADE_FAIXAS];
  std::vector<ItemTitulo> m_itens;
  std::vector<EntradaParte> m_ranking;
  std::map<std::pair<WORD, LONG>, std::size_t> m_mapRanking;  // (band, position) → index
  std::map<WORD, CY> m_mapPortadores;
  std::map<WORD, CY> m_mapMeses;
  std::map<WORD, CY> m_mapPagarPorFaixa;  // bands, and 65533-65535 for the totals
  CY m_cyBase{};                          // the percentage base

  // Walk state.
  CString m_strTituloSecao;
  bool m_bCabecalhoPendente = false;

  // Horizontal variant.
  std::vector<EntradaParte> m_partes;
  std::map<std::pair<LONG, BYTE>, std::size_t> m_mapPartes;     // (position, section) → index
  std::map<std::pair<LONG, WORD>, CY> m_mapValoresPartes;        // (position, band) → amount
  CY m_totaisHorizontais[QUANTIDADE_FAIXAS]{};                   // band totals of the group lines
};
