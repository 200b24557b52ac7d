// PeriodosFluxo: the period columns of a cash-flow run. From the first day
// of the flow and the kind of period it lays out 32 columns (days, weeks,
// ten-day spans, fortnights or months), each with its first date, that
// date's text and a caption, and it gives the days that bound the flow, the
// data queries and the amounts of each column.
//
//   PeriodosFluxo periodos(pedido.iDataInicial, pedido.cTipoPeriodo, false,
//                          [&](WORD data) { return DataNegada(data); });
//   const LimitesPeriodo limites = periodos.Limites(3);
#pragma once

#include <array>
#include <functional>
#include <initializer_list>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

enum : BYTE {
  PERIODO_DIARIO = 1,
  PERIODO_SEMANAL = 2,
  PERIODO_DECENDIAL = 3,
  PERIODO_QUINZENAL = 4,
  PERIODO_MENSAL = 5,
};

// Columns laid out; the reports show at most the first 31.
inline constexpr int COLUNAS_FLUXO = 32;

struct ColunaFluxo {
  WORD data = 0;      // first day of the column (0: kind without dates)
  CString textoData;  // that day as text
  CString rotulo;     // caption of weeks, spans and months; empty for days
};

// First and last day that a column's amounts cover.
struct LimitesPeriodo {
  WORD primeiro = 0;
  WORD ultimo = 0;
};

class PeriodosFluxo {
 public:
  using DiaNegado = std::function<bool(WORD)>;

  // `quatroDigitos`: date texts with four-digit years.
  PeriodosFluxo(WORD dataInicial, BYTE tipoPeriodo, bool quatroDigitos, DiaNegado diaNegado);

  BYTE Tipo() const { return m_tipo; }
  const ColunaFluxo& Coluna(int indice) const { return m_colunas.at(static_cast<std::size_t>(indice)); }
  // The caption of a column: its date text for days, its label otherwise.
  const CString& Titulo(int indice) const;
  // "Diário" ... "Mensal"; empty for an unknown kind.
  const char* NomePeriodo() const;

  // Columns past the last compact date (31/12/2026) have no date: the
  // flow and its queries end on that date.
  // The first day of the flow: the start of the run of non-business days
  // before the first date, or for weeks the Saturday before the first one.
  WORD PrimeiroDia() const { return m_primeiroDia; }
  // The last day of the data queries: before column 31, or before the
  // first business day from it.
  WORD UltimoDiaConsulta() const { return m_ultimoDiaConsulta; }
  // The last day of the flow when `colunas` period columns are shown.
  WORD UltimoDiaFluxo(int colunas) const;
  // The days whose amounts fall in a column.
  LimitesPeriodo Limites(int indice) const;
  // A date as the columns write it.
  CString TextoData(WORD data) const;

 private:
  void Diarios(WORD inicio);
  void Semanais(WORD primeiraSemana);
  // Spans of a month starting on the given days (the first is day 1).
  void PorDiasDoMes(WORD dataInicial, std::initializer_list<WORD> inicios);
  void Mensais(WORD dataInicial);
  // The last day of a flow whose columns run past the last compact date.
  WORD UltimoDiaSemColuna() const;

  BYTE m_tipo;
  bool m_quatroDigitos;
  DiaNegado m_diaNegado;
  std::array<ColunaFluxo, COLUNAS_FLUXO> m_colunas{};
  WORD m_primeiroDia = 0;
  WORD m_ultimoDiaConsulta = 0;
};
