// The types of the value lines of a title (tagREG_VALORES_RECPAGPS::tipo)
// and where CValoresFin keeps each: the fatura, the invoice, its charges,
// its withholdings, its other withholdings (by slot), its further amounts
// and the advance.
//
//   if (EhRetencao(linha.tipo)) ...                 // 4, 7, 8, 10, 16, 21, 22, 23
//   const int slot = SlotDoTipo(linha.tipo);         // 5 -> SLOT_INSS, -1: none
#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "win32/WinTypes.h"

constexpr BYTE LINHA_FATURA = 1;
constexpr BYTE LINHA_NOTA = 2;
constexpr BYTE LINHA_DESCONTO = 3;
constexpr BYTE LINHA_IRRF = 4;
constexpr BYTE LINHA_PIS_COFINS_CSLL = 16;
constexpr BYTE LINHA_ADIANTAMENTO = 20;
constexpr BYTE LINHA_IRRF_PJ_QUINZENAL = 21;
constexpr BYTE LINHA_IRRF_PF = 22;
constexpr BYTE LINHA_IRRF_PF_QUINZENAL = 23;
constexpr BYTE LINHA_PRIMEIRO_OUTRO_VALOR = 51;
constexpr BYTE LINHA_ULTIMO_OUTRO_VALOR = 57;

// The line type of each other-withholding slot, in slot order.
constexpr BYTE kTiposDemaisRetencoes[] = {5, 6, 9, 11, 12, 13, 17, 18, 19, 24, 25, 26};
// The order in which the other withholdings are written back.
constexpr BYTE kOrdemDemaisRetencoes[] = {5, 6, 9, 11, 12, 13, 18, 19, 24, 25, 26, 17};
// The other withholdings an advance holds, in the order they are written.
constexpr BYTE kOrdemDemaisRetencoesAdiantamento[] = {5, 6, 18, 19, 24, 25, 26, 17};

inline bool TipoEntre(BYTE tipo, std::initializer_list<BYTE> tipos)
{
  return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}

// Income-tax family and PIS/COFINS/CSLL: the withholdings list.
inline bool EhRetencao(BYTE tipo) { return TipoEntre(tipo, {4, 7, 8, 10, 16, 21, 22, 23}); }
inline bool EhIrrf(BYTE tipo) { return TipoEntre(tipo, {4, 21, 22, 23}); }
inline bool EhOutroValor(BYTE tipo) { return tipo >= LINHA_PRIMEIRO_OUTRO_VALOR && tipo <= LINHA_ULTIMO_OUTRO_VALOR; }

// The other-withholding slot of a line type; -1 for the other types.
inline int SlotDoTipo(BYTE tipo)
{
  const auto* achado = std::find(std::begin(kTiposDemaisRetencoes), std::end(kTiposDemaisRetencoes), tipo);
  return achado == std::end(kTiposDemaisRetencoes) ? -1
                                                   : static_cast<int>(achado - std::begin(kTiposDemaisRetencoes));
}
