/*
 * Converts between the automation number types, the currency class and texts, mostly by handing
 * source and destination to the matching automation call and returning its HRESULT. A currency
 * source lends its `m_cur` to the CY call. Texts bound for a number are first read as a CY and
 * then converted to the target, so they share one parser and the four decimals of a CY. Numbers
 * bound for text are formatted by the local helpers, _ltoa or TextoSimplesDoValor. `destino` must
 * not be null where it is written here directly.
 */
#include "framework/Conversoes.h"

#include <string>

#include "ferulon/TextoValor.h"
#include "win32/Crt.h"

namespace {

// Keeps the 16 bits and changes their meaning: 65535 becomes -1 and 40000 becomes -25536, so from
// 32768 up a WORD reaches the automation call as a negative number.
SHORT ComoShort(WORD valor) { return static_cast<SHORT>(valor); }

// Reads the text as an amount, then converts that amount to the target; the
// reading's status stands unless the conversion fails.
template <typename Destino>
HRESULT ConverteTexto(const CString& texto, Destino* destino, HRESULT (*converte)(CY, Destino*))
{
  CY valor{};
  const HRESULT leitura = ConverteParaCY(texto, &valor);
  // A text without digits gives S_FALSE, which FAILED does not catch, so its amount of 0 is still
  // converted.
  if (FAILED(leitura))
    return leitura;
  const HRESULT conversao = converte(valor, destino);
  // Returning the reading's status lets a caller tell "no digits" (S_FALSE) from a typed zero
  // (S_OK); a test with SUCCEEDED accepts both.
  return FAILED(conversao) ? conversao : leitura;
}

CString TextoDeInteiro(int valor)
{
  // Room for the longest 32-bit value, "-2147483648": 11 characters and the terminator.
  char texto[16];
  return CString(_itoa(valor, texto, 10));
}

// _gcvt with 15 digits; a whole number ("12.") gets "00".
CString TextoDeDouble(double valor)
{
  char texto[32];
  std::string resultado = _gcvt(valor, 15, texto);
  // _gcvt leaves a bare point after a whole number, so 12 becomes "12.00", while 12.5 stays "12.5"
  // with one decimal.
  if (!resultado.empty() && resultado.back() == '.')
    resultado += "00";
  return CString(resultado);
}

}  // namespace

HRESULT ConverteParaByte(SHORT origem, BYTE* destino) { return VarUI1FromI2(origem, destino); }
// A WORD from 32768 up turns negative and so overflows a BYTE, as 256 to 32767 do by size.
HRESULT ConverteParaByte(WORD origem, BYTE* destino) { return VarUI1FromI2(ComoShort(origem), destino); }
HRESULT ConverteParaByte(LONG origem, BYTE* destino) { return VarUI1FromI4(origem, destino); }
HRESULT ConverteParaByte(float origem, BYTE* destino) { return VarUI1FromR4(origem, destino); }
HRESULT ConverteParaByte(double origem, BYTE* destino) { return VarUI1FromR8(origem, destino); }
HRESULT ConverteParaByte(CY origem, BYTE* destino) { return VarUI1FromCy(origem, destino); }
HRESULT ConverteParaByte(const CQVCurrency& origem, BYTE* destino) { return VarUI1FromCy(origem.m_cur, destino); }
// "2,5" is read as 2.5 and rounds to 2, "3,5" rounds to 4, and "300" overflows.
HRESULT ConverteParaByte(const CString& origem, BYTE* destino) { return ConverteTexto(origem, destino, VarUI1FromCy); }

HRESULT ConverteParaShort(BYTE origem, SHORT* destino) { return VarI2FromUI1(origem, destino); }
HRESULT ConverteParaShort(LONG origem, SHORT* destino) { return VarI2FromI4(origem, destino); }
HRESULT ConverteParaShort(float origem, SHORT* destino) { return VarI2FromR4(origem, destino); }
HRESULT ConverteParaShort(double origem, SHORT* destino) { return VarI2FromR8(origem, destino); }
HRESULT ConverteParaShort(CY origem, SHORT* destino) { return VarI2FromCy(origem, destino); }
HRESULT ConverteParaShort(const CQVCurrency& origem, SHORT* destino) { return VarI2FromCy(origem.m_cur, destino); }
HRESULT ConverteParaShort(const CString& origem, SHORT* destino) { return ConverteTexto(origem, destino, VarI2FromCy); }

HRESULT ConverteParaLong(BYTE origem, LONG* destino) { return VarI4FromUI1(origem, destino); }
HRESULT ConverteParaLong(SHORT origem, LONG* destino) { return VarI4FromI2(origem, destino); }
HRESULT ConverteParaLong(WORD origem, LONG* destino) { return VarI4FromI2(ComoShort(origem), destino); }
HRESULT ConverteParaLong(float origem, LONG* destino) { return VarI4FromR4(origem, destino); }
HRESULT ConverteParaLong(double origem, LONG* destino) { return VarI4FromR8(origem, destino); }
HRESULT ConverteParaLong(CY origem, LONG* destino) { return VarI4FromCy(origem, destino); }
HRESULT ConverteParaLong(const CQVCurrency& origem, LONG* destino) { return VarI4FromCy(origem.m_cur, destino); }
HRESULT ConverteParaLong(const CString& origem, LONG* destino) { return ConverteTexto(origem, destino, VarI4FromCy); }

HRESULT ConverteParaFloat(BYTE origem, float* destino) { return VarR4FromUI1(origem, destino); }
HRESULT ConverteParaFloat(SHORT origem, float* destino) { return VarR4FromI2(origem, destino); }
HRESULT ConverteParaFloat(WORD origem, float* destino) { return VarR4FromI2(ComoShort(origem), destino); }
// A float holds 24 significant bits, so larger integers may be rounded: 16777217 becomes 16777216.
HRESULT ConverteParaFloat(LONG origem, float* destino) { return VarR4FromI4(origem, destino); }
HRESULT ConverteParaFloat(double origem, float* destino) { return VarR4FromR8(origem, destino); }
HRESULT ConverteParaFloat(CY origem, float* destino) { return VarR4FromCy(origem, destino); }
HRESULT ConverteParaFloat(const CQVCurrency& origem, float* destino) { return VarR4FromCy(origem.m_cur, destino); }
HRESULT ConverteParaFloat(const CString& origem, float* destino) { return ConverteTexto(origem, destino, VarR4FromCy); }

HRESULT ConverteParaDouble(BYTE origem, double* destino) { return VarR8FromUI1(origem, destino); }
HRESULT ConverteParaDouble(SHORT origem, double* destino) { return VarR8FromI2(origem, destino); }
HRESULT ConverteParaDouble(WORD origem, double* destino) { return VarR8FromI2(ComoShort(origem), destino); }
HRESULT ConverteParaDouble(LONG origem, double* destino) { return VarR8FromI4(origem, destino); }
HRESULT ConverteParaDouble(float origem, double* destino) { return VarR8FromR4(origem, destino); }
HRESULT ConverteParaDouble(CY origem, double* destino) { return VarR8FromCy(origem, destino); }
HRESULT ConverteParaDouble(const CQVCurrency& origem, double* destino) { return VarR8FromCy(origem.m_cur, destino); }
// Decimals beyond the fourth are lost on the way through CY: "0,12345" gives 0.1234.
HRESULT ConverteParaDouble(const CString& origem, double* destino) { return ConverteTexto(origem, destino, VarR8FromCy); }

HRESULT ConverteParaCY(BYTE origem, CY* destino) { return VarCyFromUI1(origem, destino); }
// A CY counts ten-thousandths, so the short 5 is stored as 50000.
HRESULT ConverteParaCY(SHORT origem, CY* destino) { return VarCyFromI2(origem, destino); }
HRESULT ConverteParaCY(WORD origem, CY* destino) { return VarCyFromI2(ComoShort(origem), destino); }
HRESULT ConverteParaCY(LONG origem, CY* destino) { return VarCyFromI4(origem, destino); }
HRESULT ConverteParaCY(float origem, CY* destino) { return VarCyFromR4(origem, destino); }
// Fractions are rounded to the four decimals of a CY: 1.23456 becomes 1.2346.
HRESULT ConverteParaCY(double origem, CY* destino) { return VarCyFromR8(origem, destino); }

HRESULT ConverteParaCY(const CQVCurrency& origem, CY* destino)
{
  *destino = origem.m_cur;
  return S_OK;
}

// The other conversions from text all pass through this one, so a change in what it accepts
// reaches each of them.
HRESULT ConverteParaCY(const CString& origem, CY* destino) { return LeValorDoTexto(origem, destino); }

HRESULT ConverteParaCurrency(BYTE origem, CQVCurrency* destino)
{
  destino->m_cur.int64 = origem;
  return S_OK;
}

// Writes straight into the object's amount, so a failed call leaves the previous amount in place.
HRESULT ConverteParaCurrency(SHORT origem, CQVCurrency* destino) { return VarCyFromI2(origem, &destino->m_cur); }
HRESULT ConverteParaCurrency(WORD origem, CQVCurrency* destino) { return VarCyFromI2(ComoShort(origem), &destino->m_cur); }

HRESULT ConverteParaCurrency(LONG origem, CQVCurrency* destino)
{
  destino->m_cur.int64 = static_cast<ULONG>(origem);
  return S_OK;
}

HRESULT ConverteParaCurrency(float origem, CQVCurrency* destino) { return VarCyFromR4(origem, &destino->m_cur); }
HRESULT ConverteParaCurrency(double origem, CQVCurrency* destino) { return VarCyFromR8(origem, &destino->m_cur); }

HRESULT ConverteParaCurrency(CY origem, CQVCurrency* destino)
{
  destino->m_cur = origem;
  return S_OK;
}

HRESULT ConverteParaCurrency(const CString& origem, CQVCurrency* destino)
{
  // A text without digits sets the amount to 0 and answers S_FALSE.
  return ConverteParaCY(origem, &destino->m_cur);
}

HRESULT ConverteParaString(SHORT origem, CString* destino)
{
  *destino = TextoDeInteiro(origem);
  return S_OK;
}

// The WORD widens to int without ComoShort, so 40000 prints as "40000" and not as "-25536".
HRESULT ConverteParaString(WORD origem, CString* destino)
{
  *destino = TextoDeInteiro(origem);
  return S_OK;
}

HRESULT ConverteParaString(LONG origem, CString* destino)
{
  char texto[16];
  *destino = _ltoa(origem, texto, 10);
  return S_OK;
}

// The float is widened to double first, and 15 digits show its binary error: 0.1 prints as
// "0.100000001490116".
HRESULT ConverteParaString(float origem, CString* destino)
{
  *destino = TextoDeDouble(origem);
  return S_OK;
}

HRESULT ConverteParaString(double origem, CString* destino)
{
  *destino = TextoDeDouble(origem);
  return S_OK;
}

// Uses a decimal comma, unlike the float and double texts, and ConverteParaCY can read it back.
HRESULT ConverteParaString(CY origem, CString* destino)
{
  *destino = TextoSimplesDoValor(origem);
  return S_OK;
}

HRESULT ConverteParaString(const CQVCurrency& origem, CString* destino) { return ConverteParaString(origem.m_cur, destino); }

HRESULT ConverteParaWord(BYTE origem, WORD* destino) { return VarUI2FromUI1(origem, destino); }
// The target is unsigned: 40000 fits, while -1 and 65536 overflow.
HRESULT ConverteParaWord(LONG origem, WORD* destino) { return VarUI2FromI4(origem, destino); }
HRESULT ConverteParaWord(float origem, WORD* destino) { return VarUI2FromR4(origem, destino); }
HRESULT ConverteParaWord(double origem, WORD* destino) { return VarUI2FromR8(origem, destino); }
HRESULT ConverteParaWord(CY origem, WORD* destino) { return VarUI2FromCy(origem, destino); }
HRESULT ConverteParaWord(const CQVCurrency& origem, WORD* destino) { return VarUI2FromCy(origem.m_cur, destino); }
