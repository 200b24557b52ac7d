// Interest, fine and discount of an open title at a date, and its due date
// moved off non-business days.
#include "reportserver/core/CRelatorioBase.h"

#include <cstdlib>
#include <string>

#include "framework/Arredondamento.h"
#include "framework/CTimer.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Juros.h"
#include "framework/UnidadesValor.h"

namespace {

// Bytes of the company master record with the interest formula letters.
constexpr std::size_t FORMULA_JUROS_RECEBER = 587;
constexpr std::size_t FORMULA_JUROS_PAGAR = 598;
// Byte of the portfolio record where its float in days is written.
constexpr std::size_t FLOAT_CARTEIRA = 57;

CY Cy(LONGLONG valor)
{
  CY cy{};
  cy.int64 = valor;
  return cy;
}

// Units divided by 100 in integers, then times 100.
CY CortaDuasCasas(CY valor)
{
  // Cuts and does not round: 12.3456 is held as 123456, becomes 1234 and then 123400, which is
  // 12.34.
  return Cy(valor.int64 / 100 * 100);
}

// Used by the methods that take a date, which answer zero here. The ones without a date test
// Quitado instead and return the amounts recorded in the title.
bool SemEncargos(const tagREG_RECPAGPS& titulo)
{
  return titulo.estadoCalculo > 1 || titulo.valorBaixado.int64 >= titulo.valorTitulo.int64;
}

bool Quitado(const tagREG_RECPAGPS& titulo)
{
  return titulo.valorBaixado.int64 >= titulo.valorTitulo.int64;
}

CY Saldo(const tagREG_RECPAGPS& titulo)
{
  return Cy(titulo.valorTitulo.int64 - titulo.valorBaixado.int64);
}

// The fine or discount field: an amount in hundredths for kind 'S', else a
// rate in ten-thousandths of a percent of the balance.
CY ValorOuPercentual(char tipo, LONG campo, const tagREG_RECPAGPS& titulo)
{
  CY valor{};
  // True means the field was already an amount. Otherwise `valor` holds a rate: a field of 20000
  // is 2 percent, so a balance of 150.00 gives 3.00.
  if (InteiroParaCurrency(tipo, campo, &valor))
    return valor;
  return CalculaValorPercentual(Saldo(titulo), valor, 2);
}

}  // namespace

CY CRelatorioBase::ValorJuros(const tagREG_RECPAGPS* titulo, WORD data)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ValorJuros");
  if (SemEncargos(*titulo) || titulo->vencimento >= data)
    return CY{};
  // The due date is before `data` at this point, so the subtraction cannot wrap around.
  const WORD dias = static_cast<WORD>(data - titulo->vencimento);
  CY taxa{};
  InteiroParaCurrency('N', titulo->percJuros, &taxa);
  // The letter stays in m_cFormulaJuros, where the ValorJuros without a date reads it. For a type
  // other than 'R' or 'P' the letter already there is used.
  if (titulo->tipo == 'R')
    m_cFormulaJuros = static_cast<char>(m_regMestre.bytes[FORMULA_JUROS_RECEBER]);
  else if (titulo->tipo == 'P')
    m_cFormulaJuros = static_cast<char>(m_regMestre.bytes[FORMULA_JUROS_PAGAR]);
  return CortaDuasCasas(CalculaJuros(Saldo(*titulo), m_cFormulaJuros, taxa, dias, titulo->periodoJuros, -1));
}

CY CRelatorioBase::ValorMulta(const tagREG_RECPAGPS* titulo, WORD data)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ValorMulta");
  if (SemEncargos(*titulo) || titulo->vencimento >= data || data <= titulo->inicioVigMulta)
    return CY{};
  const CY multa = ValorOuPercentual(titulo->tipoMulta, titulo->percMulta, *titulo);
  // A fine already recorded is taken off: 5.00 computed with 3.00 recorded leaves 2.00, and with
  // 6.00 recorded the result stops at 0.
  const LONGLONG diferenca = multa.int64 - titulo->multa.int64;
  return CortaDuasCasas(Cy(diferenca < 0 ? 0 : diferenca));
}

CY CRelatorioBase::ValorDesconto(const tagREG_RECPAGPS* titulo, WORD data)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ValorDesconto");
  // The last day of validity still gets the discount.
  if (SemEncargos(*titulo) || data > titulo->validadeDesconto)
    return CY{};
  return CortaDuasCasas(ValorOuPercentual(titulo->tipoDesconto, titulo->percDescCondicional, *titulo));
}

// Call it once per title, before the charge methods without a date, or they return the amounts of
// the previous title. With estadoCalculo up to 1 the three amounts start at -1, below the limit of
// 0, which marks them as not computed. With a higher estadoCalculo they start at 0, which already
// counts as an answer, so all charges are zero.
void CRelatorioBase::PreparaEncargos(const tagREG_RECPAGPS* titulo, WORD dataReferencia)
{
  const CY inicial = Cy(titulo->estadoCalculo <= 1 ? -1 : 0);
  m_cyLimite = CY{};
  m_cyJuros = inicial;
  m_cyMulta = inicial;
  m_cyDesconto = inicial;
  m_wDataReferencia = dataReferencia;
}

CY CRelatorioBase::ValorJuros(const tagREG_RECPAGPS* titulo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ValorJuros");
  // An amount that has reached the limit is ready and is returned without looking at the title.
  if (m_cyJuros.int64 >= m_cyLimite.int64)
    return m_cyJuros;
  if (Quitado(*titulo)) {
    m_cyJuros = Cy(titulo->juros.int64);
    return m_cyJuros;
  }
  m_cyJuros = CY{};
  if (titulo->vencimento < m_wDataReferencia) {
    WORD dias = static_cast<WORD>(m_wDataReferencia - titulo->vencimento);
    const int diaSemana = GetDiaSemana(titulo->vencimento, FALSE);
    // A title due on Saturday (7) or Sunday (1) and taken on the Monday right after, 2 days or 1
    // day later, bears no interest. On Tuesday the Saturday title counts all 3 days. Holidays play
    // no part here.
    if ((diaSemana == 7 && dias == 2) || (diaSemana == 1 && dias == 1))
      dias = 0;
    CY taxa{};
    InteiroParaCurrency('N', titulo->percJuros, &taxa);
    if (dias > 0)
      m_cyJuros = CortaDuasCasas(CalculaJuros(Saldo(*titulo), m_cFormulaJuros, taxa, dias, titulo->periodoJuros, 2));
  }
  return m_cyJuros;
}

CY CRelatorioBase::ValorMulta(const tagREG_RECPAGPS* titulo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ValorMulta");
  if (m_cyMulta.int64 >= m_cyLimite.int64)
    return m_cyMulta;
  if (Quitado(*titulo)) {
    m_cyMulta = Cy(titulo->multa.int64);
    return m_cyMulta;
  }
  m_cyMulta = CY{};
  // The day inicioVigMulta itself already bears the fine.
  if (titulo->vencimento < m_wDataReferencia && m_wDataReferencia >= titulo->inicioVigMulta) {
    const CY multa = ValorOuPercentual(titulo->tipoMulta, titulo->percMulta, *titulo);
    const LONGLONG diferenca = multa.int64 - titulo->multa.int64;
    m_cyMulta = CortaDuasCasas(Cy(diferenca < 0 ? 0 : diferenca));
  }
  return m_cyMulta;
}

CY CRelatorioBase::ValorDesconto(const tagREG_RECPAGPS* titulo)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ValorDesconto");
  if (m_cyDesconto.int64 >= m_cyLimite.int64)
    return m_cyDesconto;
  if (Quitado(*titulo)) {
    m_cyDesconto = Cy(titulo->desconto.int64);
    return m_cyDesconto;
  }
  m_cyDesconto = CY{};
  if (m_wDataReferencia <= titulo->validadeDesconto) {
    CY desconto = ValorOuPercentual(titulo->tipoDesconto, titulo->percDescCondicional, *titulo);
    // The discount already recorded is taken off when it fits: 10.00 computed with 4.00 recorded
    // leaves 6.00. The test keeps the result from going negative.
    if (titulo->desconto.int64 <= desconto.int64)
      desconto.int64 -= titulo->desconto.int64;
    m_cyDesconto = CortaDuasCasas(desconto);
  }
  return m_cyDesconto;
}

bool CRelatorioBase::DataNegada(WORD data)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::DataNegada");
  const auto achado = m_mapDiasNegados.find(data);
  if (achado != m_mapDiasNegados.end())
    return achado->second != 0;
  const int diaSemana = GetDiaSemana(data, FALSE);
  // Sunday is 1 and Saturday is 7. They are tested first, so the holiday table is asked only about
  // weekdays, and the map keeps the answer for each date.
  const bool negada = diaSemana == 1 || diaSemana == 7 || m_feriados.EhFeriado(DataParaDataAbsoluta(data), 0, 0);
  m_mapDiasNegados[data] = negada ? 1 : 0;
  return negada;
}

HRESULT CRelatorioBase::GetVencimentoDataValor(tagREG_RECPAGPS titulo, WORD* data)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetVencimentoDataValor");
  QVCFRT cfrt{};
  HRESULT resultado = LeCFRT(titulo.clienteFornecedor, &cfrt);
  if (resultado != S_OK)
    return resultado;
  long diasFloat = 0;
  if (titulo.chaveCobranca != 0) {
    resultado = PonteiroRecPag();
    if (FAILED(resultado))
      return resultado;
    REG_DADOS_COBRANCA cobranca{};
    resultado = m_pRecPag->BuscaDadosCobranca(titulo.chaveCobranca, &cobranca);
    if (resultado != S_OK)
      return resultado;
    if (cobranca.carteira != 0) {
      REG_CARTEIRA_COBRANCA carteira{};
      resultado = GetDadosCarteiraCobranca(cobranca.carteira, &carteira);
      if (resultado != S_OK)
        return resultado;
      const char* texto = reinterpret_cast<const char*>(&carteira) + FLOAT_CARTEIRA;
      // The text runs to the end of the record and may lack an ending zero, so a bounded string is
      // made first. strtol skips leading blanks, stops at the first character that is not a digit
      // and gives 0 when there is no number.
      diasFloat = std::strtol(std::string(texto, sizeof carteira - FLOAT_CARTEIRA).c_str(), nullptr, 10);
    }
  }
  // Without a due date the issue date is the base. With no holidays around, a Saturday becomes
  // Friday for a person marked 'A' and Monday for the others.
  WORD dia = DiaNaoNegado(titulo.vencimento != 0 ? titulo.vencimento : titulo.emissao, cfrt.marca80 == 'A');
  // The float counts business days: from a Friday, a float of 2 passes the weekend to Monday and
  // ends on Tuesday. Zero or a negative float leaves the day as it is.
  for (long i = 0; i < diasFloat; ++i) {
    dia = static_cast<WORD>(dia + 1);
    while (DataNegada(dia))
      dia = static_cast<WORD>(dia + 1);
  }
  *data = dia;
  return S_OK;
}

WORD CRelatorioBase::DiaNaoNegado(WORD dia, bool antecipa)
{
  // A day that is already valid comes back unchanged.
  while (DataNegada(dia))
    dia = static_cast<WORD>(antecipa ? dia - 1 : dia + 1);
  return dia;
}

// A divisor of 0 gives 0, as a quotient beyond the currency range does.
CY CRelatorioBase::CalculaProporcional(CY a, CY b, CY c)
{
  if (c.int64 == 0)
    return CY{};
  // Multiplies before dividing and rounds once, at the end: 10.00 times 1.00 over 3.00 gives 3.33.
  return CyDeDouble(Arredonda(DoubleDeCy(a) * DoubleDeCy(b) / DoubleDeCy(c), 2));
}
