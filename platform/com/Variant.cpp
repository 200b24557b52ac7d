/*
 * Empties automation values and converts them to VT_UI4. VariantChangeType reads the source
 * through ParaUI4 into a local, then clears the target, and only then writes the new tag and
 * value, so both may be the same variant. ParaUI4 widens the served types to 64 bits, texts
 * through NumeroDoTexto, and checks the range once at the end.
 */
#include "com/Variant.h"

#include <algorithm>
#include <optional>

namespace {

constexpr VARTYPE kArrayDeBytes = VT_ARRAY | VT_UI1;

bool Branco(OLECHAR c) { return c == u' ' || c == u'\t'; }

// The decimal integer of a text, as a 64-bit value (clamped past 32 bits so
// that overflow shows); nothing when the text is not a number.
std::optional<LONGLONG> NumeroDoTexto(BSTR texto)
{
  const UINT tamanho = SysStringLen(texto);
  UINT i = 0;
  while (i < tamanho && Branco(texto[i]))
    ++i;
  bool negativo = false;
  if (i < tamanho && (texto[i] == u'+' || texto[i] == u'-'))
    negativo = texto[i++] == u'-';
  const UINT inicioDigitos = i;
  LONGLONG valor = 0;
  // The clamp keeps the next step far from 64-bit overflow: 2^40 * 10 + 9 still fits. Further
  // digits leave the value at 2^40, which ParaUI4 sees as out of range.
  for (; i < tamanho && texto[i] >= u'0' && texto[i] <= u'9'; ++i)
    valor = std::min<LONGLONG>(valor * 10 + (texto[i] - u'0'), LONGLONG{1} << 40);
  // An empty text, blanks alone or a lone sign have no digits and are not 0, unlike VT_EMPTY.
  if (i == inicioDigitos)
    return std::nullopt;
  while (i < tamanho && Branco(texto[i]))
    ++i;
  if (i != tamanho)
    return std::nullopt;
  return negativo ? -valor : valor;
}

HRESULT ParaUI4(const VARIANTARG& origem, ULONG& valor)
{
  LONGLONG amplo = 0;
  switch (origem.vt) {
    case VT_EMPTY:
      amplo = 0;
      break;
    case VT_UI1:
      amplo = origem.bVal;
      break;
    case VT_I4:
      amplo = origem.lVal;
      break;
    case VT_UI4:
      amplo = origem.ulVal;
      break;
    case VT_BSTR: {
      const std::optional<LONGLONG> numero = NumeroDoTexto(origem.bstrVal);
      if (!numero)
        return DISP_E_TYPEMISMATCH;
      amplo = *numero;
      break;
    }
    case kArrayDeBytes:
      return DISP_E_TYPEMISMATCH;
    default:
      return DISP_E_BADVARTYPE;
  }
  if (amplo < 0 || amplo > 0xFFFFFFFFLL)
    return DISP_E_OVERFLOW;
  valor = static_cast<ULONG>(amplo);
  return S_OK;
}

}  // namespace

void VariantInit(VARIANTARG* variante)
{
  *variante = VARIANTARG{};
  variante->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* variante)
{
  if (variante == nullptr)
    return E_INVALIDARG;
  switch (variante->vt) {
    case VT_EMPTY:
    case VT_I4:
    case VT_UI4:
    case VT_UI1:
      break;
    case VT_BSTR:
      SysFreeString(variante->bstrVal);
      break;
    case kArrayDeBytes:
      if (const HRESULT resultado = SafeArrayDestroy(variante->parray); FAILED(resultado))
        return resultado;
      break;
    default:
      return DISP_E_BADVARTYPE;
  }
  VariantInit(variante);
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* destino, const VARIANTARG* origem, USHORT /*flags*/, VARTYPE tipo)
{
  if (destino == nullptr || origem == nullptr)
    return E_INVALIDARG;
  if (tipo != VT_UI4)
    return DISP_E_BADVARTYPE;
  ULONG valor = 0;
  if (const HRESULT resultado = ParaUI4(*origem, valor); FAILED(resultado))
    return resultado;
  // The number is already read, so the text freed here may be the source itself. A locked array
  // fails here, before the target is touched.
  if (const HRESULT resultado = VariantClear(destino); FAILED(resultado))
    return resultado;
  destino->vt = VT_UI4;
  destino->ulVal = valor;
  return S_OK;
}
