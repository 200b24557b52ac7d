/*
 * Translates between the ways a withholding's kind is named: a rule's bit mask, the kind byte and
 * the position in the dialog's list. The item functions read one shared table in both directions,
 * so kind, item and text stay in step.
 */
#include "ui/classification/TiposRetencao.h"

namespace {

struct Item {
  const char* texto;
  BYTE tipo;
};

// Indexed by the numeric value of ItemTipoRetencao, so the rows must keep the enum's order.
constexpr Item ITENS[QUANTIDADE_ITENS_TIPO] = {
    {"IRRF PJ", RET_IRRF_PJ}, {"IRRF PF", RET_IRRF_PF}, {"PIS/COFINS/CSLL", RET_PCC},
    {"PIS", RET_PIS},         {"COFINS", RET_COFINS},   {"CSLL", RET_CSLL},
};

}  // namespace

BYTE ConverteMascaraRetencao(BYTE mascara)
{
  // Beside the income-tax bit, ISS is tested before INSS: mask 1 gives 4, 3 gives 21, 5 gives 22,
  // 9 gives 23, and 7 gives 21.
  if (mascara & MASCARA_IRRF) {
    if (!(mascara & (MASCARA_ISS | MASCARA_INSS | MASCARA_PCC))) return RET_IRRF_PJ;
    if (mascara & MASCARA_ISS) return RET_IRRF_PJ_QUINZENAL;
    if (mascara & MASCARA_INSS) return RET_IRRF_PF;
    return RET_IRRF_PF_QUINZENAL;
  }
  if (mascara & MASCARA_ISS) return RET_ISS;
  if (mascara & MASCARA_INSS) return RET_INSS;
  if (mascara & MASCARA_PCC) return RET_PCC;
  if (mascara & MASCARA_PIS) return RET_PIS;
  if (mascara & MASCARA_COFINS) return RET_COFINS;
  if (mascara & MASCARA_CSLL) return RET_CSLL;
  return 0;
}

bool EhRetencaoIR(BYTE tipo)
{
  return tipo == RET_IRRF_PJ || tipo == RET_IRRF_PJ_QUINZENAL || tipo == RET_IRRF_PF ||
         tipo == RET_IRRF_PF_QUINZENAL;
}

bool EhContribuicao(BYTE tipo)
{
  return tipo == RET_PIS || tipo == RET_COFINS || tipo == RET_CSLL || tipo == RET_PCC;
}

BYTE TipoDoItem(ItemTipoRetencao item) { return ITENS[static_cast<int>(item)].tipo; }

// On false, item keeps the value the caller had in it.
bool ItemDoTipo(BYTE tipo, ItemTipoRetencao& item)
{
  for (int i = 0; i < QUANTIDADE_ITENS_TIPO; ++i) {
    if (ITENS[i].tipo == tipo) {
      item = static_cast<ItemTipoRetencao>(i);
      return true;
    }
  }
  return false;
}

const char* TextoDoItem(ItemTipoRetencao item) { return ITENS[static_cast<int>(item)].texto; }
