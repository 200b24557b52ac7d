/*
 * Checks revenue codes and fills in missing codes and bases for taxes that were really withheld,
 * using tables indexed by ImpostoRetido.
 */
#include "reportserver/accounting/CodigosReceita.h"

#include <algorithm>

namespace {

// Code and rate (hundredths of a percent) of the taxes other than IRRF.
struct CodigoPadrao {
  const char* codigo;
  LONGLONG aliquota;
};
// In the order of ImpostoRetido. The IRRF row only holds the place; its zero rate is never used as
// a divisor.
constexpr CodigoPadrao kPadroes[QTDE_IMPOSTOS] = {
    {"", 0}, {"5979", 65}, {"5960", 300}, {"5987", 100}, {"5952", 465},
};

}  // namespace

bool CodigoOK(std::string_view codigo)
{
  return codigo.size() == 4 && std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

BYTE BitDoImposto(ImpostoRetido imposto)
{
  // Also in enum order, not in bit order: the combined retention comes last but has 0x08.
  static constexpr BYTE kBits[QTDE_IMPOSTOS] = {0x01, 0x10, 0x20, 0x40, 0x08};
  return kBits[imposto];
}

void CorrigeCodigosBases(ImpostosRetidos& impostos, char tipoPessoa, CY baseIrrf)
{
  ImpostoDaNota& irrf = impostos[IMPOSTO_IRRF];
  if (irrf.valor.int64 != 0) {
    if (!CodigoOK(irrf.codigo))
      irrf.codigo = tipoPessoa == 'J' ? "1708" : "0588";
    if (irrf.base.int64 == 0)
      irrf.base = baseIrrf;
  }
  for (int i = IMPOSTO_PIS; i < QTDE_IMPOSTOS; ++i) {
    ImpostoDaNota& imposto = impostos[i];
    if (imposto.valor.int64 == 0)
      continue;
    if (!CodigoOK(imposto.codigo))
      imposto.codigo = kPadroes[i].codigo;
    // PIS of 6,50 is 65000; × 10000 ÷ 65 gives 10000000, a base of 1000,00.
    if (imposto.base.int64 == 0)  // value × 10000 ÷ rate, in whole ten-thousandths
      imposto.base.int64 = imposto.valor.int64 * 10000 / kPadroes[i].aliquota;
  }
}
