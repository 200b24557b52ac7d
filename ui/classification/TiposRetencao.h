// The kinds of an invoice's withholdings (byte 43 of REG_ZR_RETENCAO), the
// masks that the company's automatic-entry rules name them by, and the
// items of the charges dialog's kind list.
//
//   BYTE tipo = ConverteMascaraRetencao(MASCARA_IRRF | MASCARA_INSS);   // 22
#pragma once

#include "win32/WinTypes.h"

enum TipoLinhaRetencao : BYTE {
  RET_IRRF_PJ = 4,
  RET_INSS = 5,
  RET_ISS = 6,
  RET_PIS = 7,
  RET_COFINS = 8,
  RET_CSLL = 10,
  RET_OUTRA = 11,
  RET_PCC = 16,
  RET_IRRF_PJ_QUINZENAL = 21,
  RET_IRRF_PF = 22,
  RET_IRRF_PF_QUINZENAL = 23,
};

enum MascaraRetencao : BYTE {
  MASCARA_IRRF = 1,
  MASCARA_ISS = 2,
  MASCARA_INSS = 4,
  MASCARA_PCC = 8,
  MASCARA_PIS = 16,
  MASCARA_COFINS = 32,
  MASCARA_CSLL = 64,
};

BYTE ConverteMascaraRetencao(BYTE mascara);

bool EhRetencaoIR(BYTE tipo);
// PIS, COFINS, CSLL or the three together.
bool EhContribuicao(BYTE tipo);

// The items of the kind list, in list order, and the kind of each.
enum class ItemTipoRetencao { IrrfPJ, IrrfPF, PisCofinsCsll, Pis, Cofins, Csll };
constexpr int QUANTIDADE_ITENS_TIPO = 6;
BYTE TipoDoItem(ItemTipoRetencao item);
// The item of a kind; false for kinds the list does not hold.
bool ItemDoTipo(BYTE tipo, ItemTipoRetencao& item);
const char* TextoDoItem(ItemTipoRetencao item);
