/*
 * Holds a currency amount as a 64-bit count of ten-thousandths and rounds it to the object's
 * decimals whenever it is assigned. Assignments and the compound operators end in Define, which
 * stores the amount and calls Arredonda; the setters that can reduce precision call Normaliza to
 * do the same to the amount already held. Arredonda picks the step and one of three integer
 * roundings. CalculaCurrencyEx computes on the plain CY values and leaves the rounding to the
 * assignment into its result.
 */
#include "framework/CQVCurrencyEx.h"

#include <cstdint>
#include <limits>

#include "com/BstrPtr.h"
#include "framework/CurrencyOperadores.h"
#include "win32/NumberFormat.h"

namespace {

constexpr LONGLONG UNIDADE = 10000;  // ten-thousandths in one unit
constexpr LONGLONG CENTAVO = 100;    // ten-thousandths in one cent

bool CabeEm64Bits(__int128 valor)
{
  return valor >= std::numeric_limits<LONGLONG>::min() && valor <= std::numeric_limits<LONGLONG>::max();
}

LONGLONG Trunca(LONGLONG valor, LONGLONG passo) { return valor / passo * passo; }

// Adds `acrescimo` away from zero, then truncates to a multiple of `passo`.
LONGLONG ArredondaMeioParaCima(LONGLONG valor, LONGLONG passo, LONGLONG acrescimo)
{
  // The sum is made in 128 bits because a value near the end of the 64-bit range would overflow.
  // With a step of 100 and 50 added, 12350 becomes 12400 and stays there, while 12349 becomes
  // 12399 and falls to 12300.
  const __int128 deslocado = valor >= 0 ? static_cast<__int128>(valor) + acrescimo
                                        : static_cast<__int128>(valor) - acrescimo;
  const __int128 arredondado = deslocado / passo * passo;
  return CabeEm64Bits(arredondado) ? static_cast<LONGLONG>(arredondado) : Trunca(valor, passo);
}

// Rounds the magnitude to a multiple of `passo`, an exact half going to the
// even multiple, and puts the sign back.
LONGLONG ArredondaMeioParaPar(LONGLONG valor, LONGLONG passo)
{
  // Negating as unsigned gives the lowest LONGLONG a magnitude too, 2^63, which the signed type
  // cannot hold.
  const std::uint64_t magnitude = valor < 0 ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
  const std::uint64_t passoSemSinal = static_cast<std::uint64_t>(passo);
  const std::uint64_t quociente = magnitude / passoSemSinal;
  const std::uint64_t resto = magnitude % passoSemSinal;
  const std::uint64_t metade = passoSemSinal / 2;
  // With a step of 100, 12450 has quotient 124 and an exact half left, so it stays at 12400; 12350
  // has the odd quotient 123 and goes up to 12400.
  const bool sobe = resto > metade || (resto == metade && quociente % 2 == 1);
  const __int128 arredondado = static_cast<__int128>(quociente + (sobe ? 1 : 0)) * passo;
  const __int128 comSinal = valor < 0 ? -arredondado : arredondado;
  return CabeEm64Bits(comSinal) ? static_cast<LONGLONG>(comSinal) : Trunca(valor, passo);
}

}  // namespace

CQVCurrencyEx::CQVCurrencyEx() = default;

CQVCurrencyEx::CQVCurrencyEx(double valor) : m_valor(CyDeDouble(valor)) {}

CQVCurrencyEx::CQVCurrencyEx(const CY& valor) : m_valor(valor) {}

CQVCurrencyEx::CQVCurrencyEx(bool duasCasas, bool arredonda, const CQVCurrencyEx& outro)
    : CQVCurrencyEx(duasCasas, arredonda ? MODO_MEIO_PARA_CIMA : MODO_TRUNCA, outro)
{
}

CQVCurrencyEx::CQVCurrencyEx(bool duasCasas, int modo, const CQVCurrencyEx& outro)
    : m_casas(duasCasas ? 2 : 4), m_modo(modo)
{
  // The decimals and the mode are initialised before this call, which rounds by them.
  Define(outro.m_valor);
}

void CQVCurrencyEx::Define(const CY& valor)
{
  m_valor = valor;
  Arredonda(m_valor);
}

void CQVCurrencyEx::Normaliza() { Arredonda(m_valor); }

void CQVCurrencyEx::SetFormato(bool duasCasas, bool arredonda)
{
  // The decimals are set first because SetArredonda rounds the held amount at once, by both
  // settings.
  m_casas = duasCasas ? 2 : 4;
  SetArredonda(arredonda);
}

void CQVCurrencyEx::SetArredonda(bool arredonda)
{
  SetModoArredondamento(arredonda ? MODO_MEIO_PARA_CIMA : MODO_TRUNCA);
}

void CQVCurrencyEx::SetModoArredondamento(int modo)
{
  m_modo = modo;
  // The amount is rounded in place, so digits dropped here do not return when a finer setting is
  // chosen later.
  Normaliza();
}

void CQVCurrencyEx::SetCasasDecimais(short casas)
{
  if (casas == 0)
    SetSemCasas();
  else if (casas == 1 || casas == 2)
    SetDuasCasas();
  else
    SetQuatroCasas();
}

void CQVCurrencyEx::SetSemCasas()
{
  m_casas = 0;
  Normaliza();
}

void CQVCurrencyEx::SetDuasCasas()
{
  m_casas = 2;
  Normaliza();
}

// No Normaliza is needed: a CY has four decimals, and Arredonda leaves the amount alone at this
// setting.
void CQVCurrencyEx::SetQuatroCasas() { m_casas = 4; }

void CQVCurrencyEx::Arredonda(CY& valor) const
{
  if (m_casas != 0 && m_casas != 2)
    return;
  const LONGLONG passo = m_casas == 2 ? CENTAVO : UNIDADE;
  switch (m_modo) {
  // With 0 decimals 5050 is added before the cut to 10000: 0.4949 gives 9999 and falls to 0, while
  // 0.4950 reaches 10000.
  case MODO_MEIO_PARA_CIMA:
    // Without decimals the half cent is added as well: the value is rounded
    // to the cent and then to the unit.
    valor.int64 = ArredondaMeioParaCima(valor.int64, passo, m_casas == 2 ? CENTAVO / 2 : CENTAVO / 2 + UNIDADE / 2);
    break;
  case MODO_TRUNCA:
    valor.int64 = Trunca(valor.int64, passo);
    break;
  case MODO_MEIO_PARA_PAR:
    valor.int64 = ArredondaMeioParaPar(valor.int64, passo);
    break;
  default:
    break;
  }
}

void CQVCurrencyEx::ConverteDouble(const double& valor, CY* destino) const
{
  CY convertido = CyDeDouble(valor);
  Arredonda(convertido);
  *destino = convertido;
}

double CQVCurrencyEx::GetDouble() const { return DoubleDeCy(m_valor); }

LONGLONG CQVCurrencyEx::GetCentavos() const
{
  // The stored integer counts ten-thousandths, so 1.2399 is 12399, divided to 123.99 and cut to
  // 123 cents.
  return static_cast<LONGLONG>(static_cast<double>(m_valor.int64) / 100.0);
}

// A taxa of 1250 is a factor of 0.125, so 200 gives 25. The answer is not rounded to this object's
// decimals.
CY CQVCurrencyEx::Percentual(WORD taxa) const { return m_valor * (taxa / 10000.0); }

CString CQVCurrencyEx::Formata() const
{
  constexpr int TAMANHO_TEXTO = 100;
  BSTR numero = nullptr;
  // The US English locale writes the number with a decimal point, the form GetNumberFormatA
  // requires of its input.
  if (FAILED(VarBstrFromR8(GetDouble(), LOCALE_INGLES_EUA, LOCALE_NOUSEROVERRIDE, &numero)))
    return CString("Erro");
  const BstrPtr dono(numero);
  const CString numeroEstreito = CString(numero).Left(TAMANHO_TEXTO);

  char separadorDecimal[] = ",";
  char separadorMilhar[] = ".";
  // The fields after the decimals ask for a leading zero, groups of three digits, the two
  // separators and a minus sign in front: with 2 decimals 0.5 gives "0,50" and -1234.5 gives
  // "-1.234,50".
  const NUMBERFMTA formato{m_casas, 1, 3, separadorDecimal, separadorMilhar, 1};
  char saida[TAMANHO_TEXTO];
  if (GetNumberFormatA(0, 0, numeroEstreito, &formato, saida, TAMANHO_TEXTO) == 0)
    return CString();
  return CString(saida);
}

CQVCurrencyEx& CQVCurrencyEx::operator=(double valor)
{
  Define(CyDeDouble(valor));
  return *this;
}

CQVCurrencyEx& CQVCurrencyEx::operator=(const CY& valor)
{
  Define(valor);
  return *this;
}

// Unlike the copy constructor, this takes only the amount: 1.2399 assigned to an object that
// truncates to 2 decimals is held as 1.23.
CQVCurrencyEx& CQVCurrencyEx::operator=(const CQVCurrencyEx& outro)
{
  Define(outro.m_valor);
  return *this;
}

CQVCurrencyEx& CQVCurrencyEx::operator=(const COleCurrency& valor)
{
  Define(valor.m_cur);
  return *this;
}

// Each operator below ends in an assignment, so every step is rounded: adding 1.005 twice to 0,
// truncated to 2 decimals, gives 2.00 and not 2.01.
CQVCurrencyEx& CQVCurrencyEx::operator+=(const CY& valor) { return *this = m_valor + valor; }
CQVCurrencyEx& CQVCurrencyEx::operator-=(const CY& valor) { return *this = m_valor - valor; }
CQVCurrencyEx& CQVCurrencyEx::operator*=(const CY& valor) { return *this = m_valor * valor; }
CQVCurrencyEx& CQVCurrencyEx::operator/=(const CY& valor) { return *this = m_valor / valor; }
CQVCurrencyEx& CQVCurrencyEx::operator+=(double valor) { return *this = m_valor + valor; }
CQVCurrencyEx& CQVCurrencyEx::operator-=(double valor) { return *this = m_valor - valor; }
CQVCurrencyEx& CQVCurrencyEx::operator*=(double valor) { return *this = m_valor * valor; }
CQVCurrencyEx& CQVCurrencyEx::operator/=(double valor) { return *this = m_valor / valor; }

void CalculaCurrencyEx(const CQVCurrencyEx& a, char operacao, const CQVCurrencyEx& b, CQVCurrencyEx* resultado)
{
  // Both amounts are copied out first, so resultado may be the same object as a or b.
  const CY x = a.GetValor();
  const CY y = b.GetValor();
  switch (operacao) {
  case '*':
    *resultado = x * y;
    break;
  case '+':
    *resultado = x + y;
    break;
  case '-':
    *resultado = x - y;
    break;
  case '/':
    *resultado = x / y;
    break;
  default:
    break;
  }
}

void CalculaCurrencyEx(const CQVCurrencyEx& a, char operacao, LONG b, CQVCurrencyEx* resultado)
{
  CY inteiro{};
  VarCyFromI4(b, &inteiro);
  // The temporary has 4 decimals and so takes the whole amount unrounded.
  CalculaCurrencyEx(a, operacao, CQVCurrencyEx(inteiro), resultado);
}
