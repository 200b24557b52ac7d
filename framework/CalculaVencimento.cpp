/*
 * Turns a customer or supplier rule into a due date. The SetDados overloads copy the rule out of
 * raw record bytes; Calcula then reaches a day by weekday, else by fixed days, else by a day
 * count, and a shift of 'A' or 'P' moves it through the holiday calendars. Dates are worked as
 * int, so a result outside the range is seen before it is narrowed to WORD. The calendars load at
 * the first shift that needs them, with the server text kept by Inicializa.
 */
#include "framework/CalculaVencimento.h"

#include <algorithm>
#include <array>

#include "framework/Datas.h"

namespace {

constexpr std::size_t CFRT_DESLOCAMENTO = 80;
constexpr std::size_t CFRT_DIAS_FIXOS = 2060;
constexpr std::size_t CFRT_DIA_SEMANA = 2066;
constexpr std::size_t CFRT_PROXIMO = 2067;
constexpr std::size_t CFRT_DIAS = 2709;
constexpr std::size_t DIAS_FIXOS_POSICAO = 144;
constexpr std::size_t DIAS_FIXOS_DIA_SEMANA = 150;
constexpr std::size_t DIAS_FIXOS_USADOS = 4;
constexpr int DIAS_DA_SEMANA = 7;

WORD DiaDoMes(WORD data)
{
  WORD dia = 0;
  DesmontaData(data, &dia, nullptr, nullptr);
  return dia;
}

// The length of the month of a compact date.
WORD DiasNoMes(WORD data)
{
  WORD mes = 0;
  WORD ano = 0;
  DesmontaData(data, nullptr, &mes, &ano);
  // Relies on MontaData lowering day 31 to the last day of the month, so that April gives 30.
  return DiaDoMes(MontaData(31, mes, ano));
}

bool DentroDoIntervalo(int data) { return data >= GetDataMinima() && data <= GetDataMaxima(); }

int PorDiaDaSemana(const CQVCalculaVencimentoDados& regra, WORD dataBase)
{
  const int base = GetDiaSemana(dataBase, FALSE);
  const int alvo = regra.diaSemana;
  // From weekday 4, target 6 is 2 days ahead and target 2 is 2 - 4 + 7 = 5. An equal weekday gives
  // 0, the base date itself, unless "next" adds a week.
  const int adiante = alvo - base + (base <= alvo ? 0 : DIAS_DA_SEMANA);
  return dataBase + adiante + (regra.proximo != 0 ? DIAS_DA_SEMANA : 0);
}

// The first day on or after the base date whose day of month is one of the
// fixed days (each lowered to the length of the base date's month); with
// "next", the match after that one. 0 past the end of the range.
int PorDiasFixos(const CQVCalculaVencimentoDados& regra, WORD dataBase)
{
  const WORD limite = DiasNoMes(dataBase);
  std::array<WORD, DIAS_FIXOS_USADOS> dias{};
  // Day 31 matches the 30th when the base month has 30 days. Empty slots stay 0 and match no day.
  for (std::size_t i = 0; i < dias.size(); ++i)
    dias[i] = std::min<WORD>(regra.diasFixos[i], limite);
  bool achouUm = false;
  // With days 10 and 25 and a base date on the 12th, this stops at the 25th, or with "next" at the
  // 10th of the following month.
  for (int data = dataBase; DentroDoIntervalo(data); ++data) {
    const WORD dia = DiaDoMes(static_cast<WORD>(data));
    if (std::find(dias.begin(), dias.end(), dia) == dias.end())
      continue;
    if (regra.proximo == 0 || achouUm)
      return data;
    achouUm = true;
  }
  return 0;
}

}  // namespace

void CQVCalculaVencimentoDados::SetDados(ImagemCFRT cfrt)
{
  const std::span<const BYTE, TAMANHO_CFRT> bytes = cfrt.bytes;
  deslocamento = static_cast<char>(bytes[CFRT_DESLOCAMENTO]);
  std::copy_n(bytes.begin() + CFRT_DIAS_FIXOS, sizeof diasFixos, diasFixos);
  diaSemana = static_cast<signed char>(bytes[CFRT_DIA_SEMANA]);
  proximo = bytes[CFRT_PROXIMO] == 'S' ? 1 : 0;
  // Read as signed: a byte of 0xFB is -5 and puts the due date before the base date.
  dias = static_cast<signed char>(bytes[CFRT_DIAS]);
}

void CQVCalculaVencimentoDados::SetDados(ImagemDiasFixos registro)
{
  // This layout carries no shift, day count or "next", so values from an earlier rule must be
  // cleared, also when the record is too short.
  Limpa();
  if (registro.bytes.size() < TAMANHO_MINIMO_DIAS_FIXOS)
    return;
  std::copy_n(registro.bytes.begin() + DIAS_FIXOS_POSICAO, sizeof diasFixos, diasFixos);
  diaSemana = static_cast<signed char>(registro.bytes[DIAS_FIXOS_DIA_SEMANA]);
}

void CQVCalculaVencimentoDados::Limpa() { *this = CQVCalculaVencimentoDados(); }

int CQVCalculaVencimento::Inicializa(const char* servidor, WORD empresa, DWORD conexao)
{
  m_servidor = servidor;
  m_empresa = empresa;
  m_conexao = conexao;
  m_carregado = 0;
  return 0;
}

WORD CQVCalculaVencimento::SetOpcoesFeriados(BYTE usaFeriados, BYTE sabadoUtil, WORD diasUteis)
{
  m_usaFeriados = usaFeriados;
  m_sabadoUtil = sabadoUtil;
  m_diasUteis = diasUteis;
  return diasUteis;
}

void CQVCalculaVencimento::CarregaFeriados()
{
  if (!m_usaFeriados || m_carregado)
    return;
  LONG erro = 0;
  // A failure leaves the flag at 0, so the next shifted calculation tries again.
  if (m_feriados.InicializaCalendarios(m_servidor, &erro) == S_OK)
    m_carregado = 1;
}

WORD CQVCalculaVencimento::Calcula(const CQVCalculaVencimentoDados& regra, WORD dataBase)
{
  if (!EhDataValida(dataBase))
    return 0;
  int vencimento = 0;
  if (regra.diaSemana != 0)
    vencimento = PorDiaDaSemana(regra, dataBase);
  else if (regra.diasFixos[0] != 0)
    vencimento = PorDiasFixos(regra, dataBase);
  else
    vencimento = dataBase + regra.dias;
  // Tested before the cast, since a WORD would wrap 65540 to 4.
  if (!DentroDoIntervalo(vencimento))
    return 0;
  const auto data = static_cast<WORD>(vencimento);
  if (!m_usaFeriados || (regra.deslocamento != 'A' && regra.deslocamento != 'P'))
    return data;
  CarregaFeriados();
  if (!m_carregado)
    return data;
  return m_feriados.SomaDiasUteis(m_chaveFeriados, data, m_sabadoUtil, regra.deslocamento == 'A', m_diasUteis);
}
