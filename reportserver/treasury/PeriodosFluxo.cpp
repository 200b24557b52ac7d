/*
 * Lays out the columns of a cash flow in the constructor and then answers which days they bound.
 * The constructor walks back over non-business days, fills the columns by kind, empties those past
 * the last compact date and only then derives the last query day from the last column. Later calls
 * read that table, where a date of 0 means no column. Limites calls m_diaNegado again for days, so
 * whatever the callable refers to must live as long as the object.
 */
#include "reportserver/treasury/PeriodosFluxo.h"

#include <algorithm>

#include "framework/Datas.h"

namespace {

constexpr int SABADO = 7;

// The last day of the date's month.
WORD FimDoMes(WORD data) { return MesAnoParaData(31, DataParaMesAno(data)); }

WORD DiaDoMes(WORD data)
{
  WORD dia = 0;
  DesmontaData(data, &dia, nullptr, nullptr);
  return dia;
}

}  // namespace

PeriodosFluxo::PeriodosFluxo(WORD dataInicial, BYTE tipoPeriodo, bool quatroDigitos, DiaNegado diaNegado)
    : m_tipo(tipoPeriodo), m_quatroDigitos(quatroDigitos), m_diaNegado(std::move(diaNegado))
{
  WORD inicio = dataInicial;
  // Needs a callable that is set and that answers false for some earlier day, or the walk does not
  // end.
  while (m_diaNegado(static_cast<WORD>(inicio - 1)))
    --inicio;
  m_primeiroDia = inicio;
  switch (m_tipo) {
    case PERIODO_DIARIO:
      Diarios(inicio);
      break;
    case PERIODO_SEMANAL: {
      const int diaSemana = GetDiaSemana(inicio, FALSE);
      // Weekdays run from Sunday as 1 to Saturday as 7, so the subtraction lands on the Saturday
      // before: from a Wednesday, four days back. The Monday two days later dates the column.
      const WORD sabado = diaSemana == SABADO ? inicio : static_cast<WORD>(inicio - diaSemana);
      m_primeiroDia = sabado;
      Semanais(static_cast<WORD>(sabado + 2));
      break;
    }
    case PERIODO_DECENDIAL:
      // Takes dataInicial, not inicio: when the walk back from the 1st reaches the previous month,
      // the columns must still begin in the month asked for.
      PorDiasDoMes(dataInicial, {1, 11, 21});
      break;
    case PERIODO_QUINZENAL:
      PorDiasDoMes(dataInicial, {1, 16});
      break;
    case PERIODO_MENSAL:
      Mensais(dataInicial);
      break;
    default:
      break;
  }
  // Columns past the last date the compact dates hold (whose dates would
  // wrap to an earlier century) stay empty.
  for (std::size_t i = 1; i < m_colunas.size(); ++i)
    if (m_colunas[i].data > GetDataMaxima() || m_colunas[i].data <= m_colunas[i - 1].data)
      std::fill(m_colunas.begin() + static_cast<std::ptrdiff_t>(i), m_colunas.end(), ColunaFluxo{});
  WORD ultima = m_colunas.back().data;
  while (ultima != 0 && ultima < GetDataMaxima() && m_diaNegado(ultima))
    ++ultima;
  m_ultimoDiaConsulta = ultima == 0 ? UltimoDiaSemColuna() : static_cast<WORD>(ultima - 1);
}

// A first column without a date means nothing was laid out; otherwise the columns ran out of dates
// and the flow ends on the last one.
WORD PeriodosFluxo::UltimoDiaSemColuna() const { return m_colunas.front().data == 0 ? 0 : GetDataMaxima(); }

void PeriodosFluxo::Diarios(WORD inicio)
{
  WORD saltados = 0;
  for (int i = 0; i < COLUNAS_FLUXO; ++i) {
    // saltados carries the skipped days on to later columns. If day 100 is a Friday and the
    // weekend is denied, column 1 moves from 101 to 103 and column 2 starts at 100 + 2 + 2 = 104.
    WORD data = static_cast<WORD>(inicio + i + saltados);
    while (m_diaNegado(data)) {
      ++data;
      ++saltados;
    }
    m_colunas[static_cast<std::size_t>(i)] = ColunaFluxo{data, TextoData(data), CString()};
  }
}

void PeriodosFluxo::Semanais(WORD primeiraSemana)
{
  for (int i = 0; i < COLUNAS_FLUXO; ++i) {
    const auto segunda = static_cast<WORD>(primeiraSemana + 7 * i);
    const CString texto = TextoData(segunda);
    m_colunas[static_cast<std::size_t>(i)] =
        ColunaFluxo{segunda, texto, texto.Left(5) + " a " + TextoData(static_cast<WORD>(segunda + 4))};
  }
}

void PeriodosFluxo::PorDiasDoMes(WORD dataInicial, std::initializer_list<WORD> inicios)
{
  WORD base = dataInicial;
  for (int i = 0; i < COLUNAS_FLUXO && base <= GetDataMaxima(); ++i) {
    const WORD dia = DiaDoMes(base);
    // The span holding the base day: from its start to the next start, the
    // last one to the end of the month.
    const WORD* inicio = std::upper_bound(inicios.begin(), inicios.end(), dia) - 1;
    // For day 15 with starts 1, 11 and 21, *inicio is 11: the span begins 4 days back, ends on the
    // 20th, and the next base is the 21st. The list must begin with 1, or the step back from
    // upper_bound could leave it.
    const WORD primeiro = static_cast<WORD>(base - (dia - *inicio));
    const WORD ultimo = inicio + 1 == inicios.end() ? FimDoMes(base) : static_cast<WORD>(primeiro + (inicio[1] - *inicio) - 1);
    const CString texto = TextoData(primeiro);
    m_colunas[static_cast<std::size_t>(i)] = ColunaFluxo{primeiro, texto, texto.Left(2) + " a " + TextoData(ultimo)};
    base = static_cast<WORD>(ultimo + 1);
  }
}

void PeriodosFluxo::Mensais(WORD dataInicial)
{
  const WORD mesAno = DataParaMesAno(dataInicial);
  for (int i = 0; i < COLUNAS_FLUXO; ++i) {
    const auto mes = static_cast<WORD>(mesAno + i);
    const WORD data = MesAnoParaData(1, mes);
    char rotulo[TAMANHO_TEXTO_DATA] = {};
    MesAnoParaString(mes, rotulo, TRUE);
    m_colunas[static_cast<std::size_t>(i)] = ColunaFluxo{data, TextoData(data), CString(rotulo)};
  }
}

CString PeriodosFluxo::TextoData(WORD data) const
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, m_quatroDigitos ? TRUE : FALSE);
  return CString(texto);
}

const CString& PeriodosFluxo::Titulo(int indice) const
{
  const ColunaFluxo& coluna = Coluna(indice);
  return m_tipo == PERIODO_DIARIO ? coluna.textoData : coluna.rotulo;
}

const char* PeriodosFluxo::NomePeriodo() const
{
  switch (m_tipo) {
    case PERIODO_DIARIO:
      return "Diário";
    case PERIODO_SEMANAL:
      return "Semanal";
    case PERIODO_DECENDIAL:
      return "Decendial";
    case PERIODO_QUINZENAL:
      return "Quinzenal";
    case PERIODO_MENSAL:
      return "Mensal";
    default:
      return "";
  }
}

WORD PeriodosFluxo::UltimoDiaFluxo(int colunas) const
{
  if (m_tipo == PERIODO_DIARIO) {
    const WORD ultima = Coluna(std::clamp(colunas - 1, 0, COLUNAS_FLUXO - 1)).data;
    return ultima == 0 ? UltimoDiaSemColuna() : ultima;
  }
  // The day before the next column closes the last one shown; with 31 columns shown, column 31
  // serves only as that end.
  const WORD seguinte = Coluna(std::clamp(colunas, 0, COLUNAS_FLUXO - 1)).data;
  return seguinte == 0 ? UltimoDiaSemColuna() : static_cast<WORD>(seguinte - 1);
}

LimitesPeriodo PeriodosFluxo::Limites(int indice) const
{
  const WORD data = Coluna(indice).data;
  switch (m_tipo) {
    case PERIODO_DIARIO: {
      WORD primeiro = data;
      // Skipped days belong to the business day after them, so a Monday column covers Saturday to
      // Monday. Column 0 keeps to its own date.
      if (indice > 0)
        while (m_diaNegado(static_cast<WORD>(primeiro - 1)))
          --primeiro;
      return {primeiro, data};
    }
    case PERIODO_SEMANAL:
      // Saturday to Friday around the column's Monday. An emptied column gives 65534 to 4, a range
      // that holds no date.
      return {static_cast<WORD>(data - 2), static_cast<WORD>(data + 4)};
    default: {
      const WORD seguinte = indice + 1 < COLUNAS_FLUXO ? Coluna(indice + 1).data : 0;
      if (data == 0)
        return {};
      return {data, seguinte == 0 ? GetDataMaxima() : static_cast<WORD>(seguinte - 1)};
    }
  }
}
