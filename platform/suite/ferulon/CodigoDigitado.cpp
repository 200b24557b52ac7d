/*
 * Converts between typed register codes and numbers, refusing text that is not purely digits once
 * trimmed.
 */
#include "ferulon/CodigoDigitado.h"

namespace {

// Nine digits reach at most 999999999, which fits a 32-bit LONG, so the accumulation cannot
// overflow.
constexpr int MAXIMO_DIGITOS = 9;

}  // namespace

std::optional<LONG> CodigoDigitado(const CString& texto)
{
  CString limpo = texto;
  limpo.TrimLeft();
  limpo.TrimRight();
  if (limpo.IsEmpty() || limpo.GetLength() > MAXIMO_DIGITOS) return std::nullopt;
  LONG codigo = 0;
  for (int i = 0; i < limpo.GetLength(); ++i) {
    const char c = limpo[i];
    if (c < '0' || c > '9') return std::nullopt;
    codigo = codigo * 10 + (c - '0');
  }
  return codigo;
}

CString TextoDoCodigo(LONG codigo)
{
  CString texto;
  texto.Format("%d", static_cast<int>(codigo));
  return texto;
}
