/*
 * Turns the typed digits of a cheque band into its parts: length and characters are tested first,
 * then CCodigoBarras validates the band and supplies each part.
 */
#include "ui/treasury/BandaCheque.h"

#include <cstdlib>

#include "framework/CCodigoBarras.h"

std::optional<PartesBandaCheque> LeBandaCheque(const CString& digitos)
{
  constexpr int DIGITOS_BANDA = 30;
  // SpanIncluding stops at the first non-digit, so a shorter span reveals a stray character.
  if (digitos.GetLength() != DIGITOS_BANDA || digitos.SpanIncluding("0123456789").GetLength() != DIGITOS_BANDA)
    return std::nullopt;
  CCodigoBarras codigo(TIPO_CMC7);
  if (!codigo.SetTexto(digitos, ORIGEM_LINHA) || !codigo.Valida()) return std::nullopt;
  PartesBandaCheque partes;
  partes.banco = static_cast<WORD>(std::atoi(codigo.GetBanco()));
  partes.agencia = codigo.GetAgencia();
  partes.numeroCheque = codigo.GetNumeroCheque();
  partes.conta = codigo.GetConta(false);
  partes.digito = codigo.GetDigitoConta();
  return partes;
}
