// The records of a title's invoices shared by the origin page, its grids and
// CValoresFin: one invoice (REG_ZR_NOTA_FISCAL), one charge or discount of
// an invoice (REG_ZR_DESCONTO) and one withholding of the income-tax family
// or of PIS/COFINS/CSLL (REG_ZR_RETENCAO). Byte-packed, little-endian; texts
// end with a zero byte inside their field.
//
//   REG_ZR_NOTA_FISCAL nota{};
//   nota.dtNota = MontaData(5, 3, 2024);
//   nota.cyValorBruto.int64 = 1000 * 10000;   // 1.000,00
//   CopiaLimitada("123", nota.szNumero, sizeof nota.szNumero);
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

#pragma pack(push, 1)

struct REG_ZR_NOTA_FISCAL {
  WORD nNota;             // number of the invoice within its title: 1, 2, ...
  WORD dtNota;            // compact date
  CY cyValorBruto;        // "Valor Bruto"
  CY cyValorLiquido;      // "Valor Líquido"
  char szSerie[6];
  char szNumero[14];
  char szDescricao[256];  // up to 255 characters
};

struct REG_ZR_DESCONTO {
  LONG nSequencia;        // 1, 2, ... within the invoice
  LONG nDestaque;         // highlight (field) code
  LONG nConta;
  CY cyValor;
  char szDescricao[30];   // the highlight code's description
  char cNatureza;         // 'D' debit, 'C' credit
  char cContabiliza;      // 'S'/'N': post at settlement
  WORD wReservado;
};

struct REG_ZR_RETENCAO {
  LONG nSequencia;        // 1, 2, ... within the invoice
  CY cyAliquota;          // percent
  CY cyBase;
  CY cyValor;
  CY cyDependentes;       // dependants amount
  char szCodigo[6];       // tax code, up to 5 characters
  char cContabiliza;      // 'S'/'N': post at settlement
  BYTE nTipo;             // the value line's type: 4, 7, 8, 10, 16, 21, 22 or 23
};

#pragma pack(pop)

static_assert(sizeof(REG_ZR_NOTA_FISCAL) == 296);
static_assert(offsetof(REG_ZR_NOTA_FISCAL, dtNota) == 2);
static_assert(offsetof(REG_ZR_NOTA_FISCAL, cyValorBruto) == 4);
static_assert(offsetof(REG_ZR_NOTA_FISCAL, cyValorLiquido) == 12);
static_assert(offsetof(REG_ZR_NOTA_FISCAL, szSerie) == 20);
static_assert(offsetof(REG_ZR_NOTA_FISCAL, szNumero) == 26);
static_assert(offsetof(REG_ZR_NOTA_FISCAL, szDescricao) == 40);

static_assert(sizeof(REG_ZR_DESCONTO) == 54);
static_assert(offsetof(REG_ZR_DESCONTO, nDestaque) == 4);
static_assert(offsetof(REG_ZR_DESCONTO, nConta) == 8);
static_assert(offsetof(REG_ZR_DESCONTO, cyValor) == 12);
static_assert(offsetof(REG_ZR_DESCONTO, szDescricao) == 20);
static_assert(offsetof(REG_ZR_DESCONTO, cNatureza) == 50);
static_assert(offsetof(REG_ZR_DESCONTO, cContabiliza) == 51);
static_assert(offsetof(REG_ZR_DESCONTO, wReservado) == 52);

static_assert(sizeof(REG_ZR_RETENCAO) == 44);
static_assert(offsetof(REG_ZR_RETENCAO, cyAliquota) == 4);
static_assert(offsetof(REG_ZR_RETENCAO, cyBase) == 12);
static_assert(offsetof(REG_ZR_RETENCAO, cyValor) == 20);
static_assert(offsetof(REG_ZR_RETENCAO, cyDependentes) == 28);
static_assert(offsetof(REG_ZR_RETENCAO, szCodigo) == 36);
static_assert(offsetof(REG_ZR_RETENCAO, cContabiliza) == 42);
static_assert(offsetof(REG_ZR_RETENCAO, nTipo) == 43);
