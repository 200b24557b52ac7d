// Net values of a settlement, of a settlement's separate value block and of
// a title, and the difference between a title's collected amount and its
// value.
//
// A net value starts from the second base amount when it is above 0, else
// from the first; adds fine, interest, monetary and exchange variation and
// "other 1"; subtracts discount, returns, rebates, advance, commission,
// default, withholdings, administrative fee and "other 2"; and subtracts the
// collection expense, or adds it for the kind 'P'. All sums are exact 64-bit
// sums of the CY values: nothing is rounded and a sum beyond the 64-bit range
// wraps around.
//
//   CY liquido = CalculaValorLiquidoBaixa(baixa, titulo.tipo);
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// The two base amounts of a settlement.
struct PAR_BASE_BAIXA {
  CY valorPrincipal;       // first base amount
  CY valorBaseSubstituto;  // the base instead of the first when above 0
};

// A settlement's amounts as a separate block: the record's bytes 38 to 157,
// so each offset here is 38 below the settlement record's.
struct REG_VALORES_BAIXA {
  PAR_BASE_BAIXA base;     // 0
  CY desconto;             // 16 subtracted
  CY despesasCartoriais;   // 24 not in the net value
  CY multa;                // 32 added
  CY juros;                // 40 added
  CY devolucoes;           // 48 subtracted
  CY abatimentos;          // 56 subtracted
  CY variacaoMonetaria;    // 64 added
  CY variacaoCambial;      // 72 added
  CY adiantamento;         // 80 subtracted
  CY comissao;             // 88 subtracted
  CY despesaCobranca;      // 96 subtracted, added for the kind 'P'
  CY inadimplencia;        // 104 subtracted
  CY retencoes;            // 112 subtracted
};

#pragma pack(pop)

static_assert(sizeof(PAR_BASE_BAIXA) == 16);
static_assert(sizeof(REG_VALORES_BAIXA) == 120);
static_assert(offsetof(REG_VALORES_BAIXA, desconto) == offsetof(tagREG_BAIXAPS, desconto) - 38);
static_assert(offsetof(REG_VALORES_BAIXA, despesaCobranca) == offsetof(tagREG_BAIXAPS, despesaCobranca) - 38);
static_assert(offsetof(REG_VALORES_BAIXA, retencoes) == offsetof(tagREG_BAIXAPS, retencoes) - 38);

// The settlement's net value; `tipo` 'P' adds the collection expense.
CY CalculaValorLiquidoBaixa(const tagREG_BAIXAPS& baixa, char tipo);
// The same rule over a base pair and a value block, which has no
// administrative fee and no "other" amounts.
CY CalculaValorLiquidoValores(const PAR_BASE_BAIXA& base, const REG_VALORES_BAIXA& valores, char tipo);
// The title's net value, of the kind of its byte `tipo`.
CY CalculaValorLiquidoTitulo(const tagREG_RECPAGPS& titulo);

// "Valor Cobrança" minus "Valor Título" when the first is above 0, else 0.
CY DiferencaValoresTitulo(const tagREG_RECPAGPS& titulo);
