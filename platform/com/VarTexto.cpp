#include "com/OleAuto.h"

#include <cmath>
#include <string>

#include "win32/NumeroDecimal.h"

// Numbers as automation text: no thousands separators, the decimal
// separator of the locale ("," for 1046, "." for any other), trailing zeros
// of the fraction dropped. The flags change nothing: there are no user
// overrides to ignore.
namespace {

constexpr int kDigitosR8 = 15;
constexpr ULONGLONG kEscalaCy = 10000;

char SeparadorDecimal(LCID local) { return local == LOCALE_PORTUGUES_BRASIL ? ',' : '.'; }

HRESULT DevolveTexto(const std::string& texto, BSTR* destino)
{
  const std::u16string largo(texto.begin(), texto.end());
  const BSTR bstr = SysAllocStringLen(largo.data(), static_cast<UINT>(largo.size()));
  if (bstr == nullptr)
    return E_OUTOFMEMORY;
  *destino = bstr;
  return S_OK;
}

// "1.5E+20", "1E-05": at least two exponent digits, with its sign.
std::string TextoExponencial(const NumeroDecimal& numero, char separador)
{
  std::string texto(1, numero.algarismos[0]);
  if (numero.algarismos.size() > 1)
    texto += separador + numero.algarismos.substr(1);
  const int modulo = std::abs(numero.expoente);
  texto += numero.expoente < 0 ? "E-" : "E+";
  if (modulo < 10)
    texto += '0';
  texto += std::to_string(modulo);
  return texto;
}

// "1234.5", "0.0001"
std::string TextoFixo(const NumeroDecimal& numero, char separador)
{
  if (numero.expoente < 0)
    return std::string("0") + separador + std::string(-numero.expoente - 1, '0') + numero.algarismos;
  const std::size_t inteiros = static_cast<std::size_t>(numero.expoente) + 1;
  if (numero.algarismos.size() <= inteiros)
    return numero.algarismos + std::string(inteiros - numero.algarismos.size(), '0');
  return numero.algarismos.substr(0, inteiros) + separador + numero.algarismos.substr(inteiros);
}

}  // namespace

HRESULT VarBstrFromCy(CY origem, LCID local, ULONG /*flags*/, BSTR* destino)
{
  if (destino == nullptr)
    return E_INVALIDARG;
  const bool negativo = origem.int64 < 0;
  const ULONGLONG modulo = negativo ? 0 - static_cast<ULONGLONG>(origem.int64) : static_cast<ULONGLONG>(origem.int64);
  std::string texto = negativo ? "-" : "";
  texto += std::to_string(modulo / kEscalaCy);
  const std::string fracao = std::to_string(kEscalaCy + modulo % kEscalaCy).substr(1);  // four digits
  const std::size_t ultimo = fracao.find_last_not_of('0');
  if (ultimo != std::string::npos)
    texto += SeparadorDecimal(local) + fracao.substr(0, ultimo + 1);
  return DevolveTexto(texto, destino);
}

// Up to 15 significant digits; the exponent form ("1E+15", "1E-05") when
// the rounded value's decimal exponent is below -4 or 15 and above.
// NaN and infinities have no text: DISP_E_OVERFLOW.
HRESULT VarBstrFromR8(double origem, LCID local, ULONG /*flags*/, BSTR* destino)
{
  if (destino == nullptr)
    return E_INVALIDARG;
  if (!std::isfinite(origem))
    return DISP_E_OVERFLOW;
  if (origem == 0.0)
    return DevolveTexto("0", destino);
  // The exact binary value, rounded half away from zero as the C runtime does.
  NumeroDecimal numero = NumeroDecimalExato(origem);
  numero.ArredondaAlgarismos(kDigitosR8);
  const char separador = SeparadorDecimal(local);
  const bool exponencial = numero.expoente < -4 || numero.expoente >= kDigitosR8;
  const std::string corpo = exponencial ? TextoExponencial(numero, separador) : TextoFixo(numero, separador);
  return DevolveTexto(numero.negativo ? "-" + corpo : corpo, destino);
}
