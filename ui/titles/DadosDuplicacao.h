// REG_DADOS_DUPLICACAO: how a title is to be multiplied, as the multiply
// dialog's main page answers it and the duplication engine reads it.
//
//   REG_DADOS_DUPLICACAO dados{};
//   pagina.GetDados(dados);
//   if (dados.lVezes * codigos > MAXIMO_COPIAS_DUPLICACAO) ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)
struct REG_DADOS_DUPLICACAO {
  DWORD lVezes;             // 0  copies per customer/supplier (1..9999)
  DWORD lIntEmissao;        // 4  issue-date interval; 0 keeps the date
  DWORD lIntVencimento;     // 8  due-date interval; 0 keeps the date
  LONG lTipoIntVencimento;  // 12 UnidadeIntervalo of the due-date interval
  LONG lTipoIntEmissao;     // 16 UnidadeIntervalo of the issue-date interval
  WORD iGradeContabil;      // 20 grid of copies that are not forecasts; 0 none
  BYTE reservado22[2];
  LONG lDifDocumento;       // 24 1: tell the copies' numbers apart
  LONG lUsarValorMoeda;     // 28 1: values from the foreign-currency value
  LONG lTipoVariacao;       // 32 1: the variation is a percentage
  LONG lPrevisao;           // 36 1: the copies are forecasts
  LONG lGradeExigeValor;    // 40 1: the chosen grid takes the invoice value
  LONG lReservado;          // 44 always 0
  CY vVariacao;             // 48 variation per copy
};
#pragma pack(pop)

static_assert(sizeof(REG_DADOS_DUPLICACAO) == 56);
static_assert(offsetof(REG_DADOS_DUPLICACAO, lDifDocumento) == 24);
static_assert(offsetof(REG_DADOS_DUPLICACAO, vVariacao) == 48);

// The largest count of copies the engine hands back (a 16-bit count).
inline constexpr DWORD MAXIMO_COPIAS_DUPLICACAO = 65535;
// The largest number of copies per code the dialog takes.
inline constexpr DWORD MAXIMO_VEZES_DUPLICACAO = 9999;
