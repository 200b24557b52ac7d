#include "com/OleAuto.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

// Conversions between the automation number types. Every conversion that
// drops digits rounds half to even; a result out of the target's range
// answers DISP_E_OVERFLOW and leaves the target as it was. A null target
// answers E_INVALIDARG.
namespace {

constexpr LONGLONG kEscalaCy = 10000;
// 2^63: the first magnitude a CY cannot hold.
constexpr double kLimiteCy = 9223372036854775808.0;

template <class Destino>
HRESULT Escreve(Destino valor, Destino* destino)
{
  if (destino == nullptr)
    return E_INVALIDARG;
  *destino = valor;
  return S_OK;
}

template <class Destino, class Inteiro>
HRESULT EscreveInteiro(Inteiro valor, Destino* destino)
{
  if (destino == nullptr)
    return E_INVALIDARG;
  if (!std::in_range<Destino>(valor))
    return DISP_E_OVERFLOW;
  *destino = static_cast<Destino>(valor);
  return S_OK;
}

// Nearest whole number; an exact half goes to the even one.
double ArredondaMeioParaPar(double valor)
{
  double inteiro = std::floor(valor);
  const double resto = valor - inteiro;  // exact for every finite double
  if (resto > 0.5 || (resto == 0.5 && std::fmod(inteiro, 2.0) != 0.0))
    inteiro += 1.0;
  return inteiro;
}

// Quotient by a positive divisor, rounded to the nearest; an exact half goes
// to the even quotient.
__int128 DivideMeioParaPar(__int128 dividendo, LONGLONG divisor)
{
  __int128 quociente = dividendo / divisor;
  const __int128 resto = dividendo % divisor;  // sign of the dividend
  const __int128 dobroResto = 2 * (resto < 0 ? -resto : resto);
  if (dobroResto > divisor || (dobroResto == divisor && quociente % 2 != 0))
    quociente += dividendo < 0 ? -1 : 1;
  return quociente;
}

// Whole units of a CY; half of a unit goes to the even one.
LONGLONG UnidadesDeCy(CY valor)
{
  return static_cast<LONGLONG>(DivideMeioParaPar(valor.int64, kEscalaCy));
}

template <class Destino>
HRESULT InteiroDeReal(double valor, Destino* destino)
{
  if (destino == nullptr)
    return E_INVALIDARG;
  const double arredondado = ArredondaMeioParaPar(valor);
  constexpr double menor = std::numeric_limits<Destino>::min();
  constexpr double maior = std::numeric_limits<Destino>::max();
  if (!(arredondado >= menor && arredondado <= maior))  // NaN fails too
    return DISP_E_OVERFLOW;
  *destino = static_cast<Destino>(arredondado);
  return S_OK;
}

HRESULT CyDeInteiro(LONGLONG unidades, CY* destino)
{
  if (destino == nullptr)
    return E_INVALIDARG;
  destino->int64 = unidades * kEscalaCy;
  return S_OK;
}

// The double is scaled by 10,000 in double precision and that product is
// rounded half to even: 0.00005 scales to exactly 0.5 and gives 0.
HRESULT CyDeReal(double valor, CY* destino)
{
  if (destino == nullptr)
    return E_INVALIDARG;
  const double escalado = ArredondaMeioParaPar(valor * static_cast<double>(kEscalaCy));
  if (!(escalado >= -kLimiteCy && escalado < kLimiteCy))
    return DISP_E_OVERFLOW;
  destino->int64 = static_cast<LONGLONG>(escalado);
  return S_OK;
}

double RealDeCy(CY valor) { return static_cast<double>(valor.int64) / static_cast<double>(kEscalaCy); }

}  // namespace

HRESULT VarUI1FromI2(SHORT origem, BYTE* destino) { return EscreveInteiro(origem, destino); }
HRESULT VarUI1FromI4(LONG origem, BYTE* destino) { return EscreveInteiro(origem, destino); }
HRESULT VarUI1FromR4(float origem, BYTE* destino) { return InteiroDeReal(origem, destino); }
HRESULT VarUI1FromR8(double origem, BYTE* destino) { return InteiroDeReal(origem, destino); }
HRESULT VarUI1FromCy(CY origem, BYTE* destino) { return EscreveInteiro(UnidadesDeCy(origem), destino); }

HRESULT VarI2FromUI1(BYTE origem, SHORT* destino) { return EscreveInteiro(origem, destino); }
HRESULT VarI2FromI4(LONG origem, SHORT* destino) { return EscreveInteiro(origem, destino); }
HRESULT VarI2FromR4(float origem, SHORT* destino) { return InteiroDeReal(origem, destino); }
HRESULT VarI2FromR8(double origem, SHORT* destino) { return InteiroDeReal(origem, destino); }
HRESULT VarI2FromCy(CY origem, SHORT* destino) { return EscreveInteiro(UnidadesDeCy(origem), destino); }

HRESULT VarUI2FromUI1(BYTE origem, USHORT* destino) { return EscreveInteiro(origem, destino); }
HRESULT VarUI2FromI4(LONG origem, USHORT* destino) { return EscreveInteiro(origem, destino); }
HRESULT VarUI2FromR4(float origem, USHORT* destino) { return InteiroDeReal(origem, destino); }
HRESULT VarUI2FromR8(double origem, USHORT* destino) { return InteiroDeReal(origem, destino); }
HRESULT VarUI2FromCy(CY origem, USHORT* destino) { return EscreveInteiro(UnidadesDeCy(origem), destino); }

HRESULT VarI4FromUI1(BYTE origem, LONG* destino) { return EscreveInteiro(origem, destino); }
HRESULT VarI4FromI2(SHORT origem, LONG* destino) { return EscreveInteiro(origem, destino); }
HRESULT VarI4FromR4(float origem, LONG* destino) { return InteiroDeReal(origem, destino); }
HRESULT VarI4FromR8(double origem, LONG* destino) { return InteiroDeReal(origem, destino); }
HRESULT VarI4FromCy(CY origem, LONG* destino) { return EscreveInteiro(UnidadesDeCy(origem), destino); }

HRESULT VarR4FromUI1(BYTE origem, float* destino) { return Escreve(static_cast<float>(origem), destino); }
HRESULT VarR4FromI2(SHORT origem, float* destino) { return Escreve(static_cast<float>(origem), destino); }
// Above 2^24 the nearest float, ties to even.
HRESULT VarR4FromI4(LONG origem, float* destino) { return Escreve(static_cast<float>(origem), destino); }
HRESULT VarR4FromR8(double origem, float* destino)
{
  if (destino == nullptr)
    return E_INVALIDARG;
  if (!(std::fabs(origem) <= FLT_MAX))  // NaN fails too
    return DISP_E_OVERFLOW;
  *destino = static_cast<float>(origem);
  return S_OK;
}
HRESULT VarR4FromCy(CY origem, float* destino) { return Escreve(static_cast<float>(RealDeCy(origem)), destino); }

HRESULT VarR8FromUI1(BYTE origem, double* destino) { return Escreve(static_cast<double>(origem), destino); }
HRESULT VarR8FromI2(SHORT origem, double* destino) { return Escreve(static_cast<double>(origem), destino); }
HRESULT VarR8FromI4(LONG origem, double* destino) { return Escreve(static_cast<double>(origem), destino); }
HRESULT VarR8FromR4(float origem, double* destino) { return Escreve(static_cast<double>(origem), destino); }
// The double nearest the amount while it stays below 2^53 ten-thousandths.
HRESULT VarR8FromCy(CY origem, double* destino) { return Escreve(RealDeCy(origem), destino); }

HRESULT VarCyFromUI1(BYTE origem, CY* destino) { return CyDeInteiro(origem, destino); }
HRESULT VarCyFromI2(SHORT origem, CY* destino) { return CyDeInteiro(origem, destino); }
HRESULT VarCyFromI4(LONG origem, CY* destino) { return CyDeInteiro(origem, destino); }
HRESULT VarCyFromR4(float origem, CY* destino) { return CyDeReal(origem, destino); }
HRESULT VarCyFromR8(double origem, CY* destino) { return CyDeReal(origem, destino); }

// The exact product (128 bits) rounded half to even to four decimals.
HRESULT VarCyMul(CY esquerdo, CY direito, CY* resultado)
{
  if (resultado == nullptr)
    return E_INVALIDARG;
  const __int128 produto = static_cast<__int128>(esquerdo.int64) * direito.int64;
  const __int128 arredondado = DivideMeioParaPar(produto, kEscalaCy);
  if (arredondado < std::numeric_limits<LONGLONG>::min() || arredondado > std::numeric_limits<LONGLONG>::max())
    return DISP_E_OVERFLOW;
  resultado->int64 = static_cast<LONGLONG>(arredondado);
  return S_OK;
}
