// The two line records of an accounting classification: one accounting line
// (REG_ZR_CONTABIL, 40 bytes) and one management apportionment line
// (REG_ZR_GERENCIAL, 34 bytes). Byte-packed, little-endian, exchanged with
// the receivables/payables server and the data-connection library.
//
//   REG_ZR_CONTABIL linha{};
//   linha.vValor.int64 = 150 * 10000;      // 150,00
//   linha.iConta = 310;
//   linha.cContabilizaBaixa = 'N';
//   REG_ZR_GERENCIAL gerencial{};
//   gerencial.iConta = linha.iConta;
//   gerencial.lLinha = 1;                   // first accounting line
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

#pragma pack(push, 1)

struct REG_ZR_CONTABIL {
  CY vValor;                 // amount on the title-value basis
  CY vValorNota;             // amount on the invoice gross-value basis
  LONG lPrimeiroGerencial;   // 0-based index of the line's first management line
  LONG lNumero;              // number of the title or entry
  WORD iMesAno;              // month/year number of its issue or entry date
  WORD iConta;               // accounting account
  WORD iQtdeGerencial;       // number of management lines of the line
  WORD iHistorico;           // standard history (0 = none)
  WORD iFilial;              // branch (0 = none)
  BYTE cTipo;                // 1 treasury entry, 2 payable, 4 receivable
  BYTE cAuxiliar;            // carried unchanged
  BYTE cContabilizaBaixa;    // 'S' / 'N' accounted at settlement; 0 unset
  BYTE reservado[3];
};

struct REG_ZR_GERENCIAL {
  CY vValor;                 // amount on the title-value basis
  CY vValorNota;             // amount on the invoice gross-value basis
  CY vPercentual;            // share of the accounting line
  WORD iContaGerencial;      // management account (cost centre)
  WORD iConta;               // accounting account of the owning line
  BYTE cSequencia;           // apportionment block 1, 2, 3 ...
  BYTE preenchimento;
  LONG lLinha;               // 1-based number of the owning line; 0 = not attached
};

#pragma pack(pop)

static_assert(sizeof(REG_ZR_CONTABIL) == 40);
static_assert(offsetof(REG_ZR_CONTABIL, vValorNota) == 8);
static_assert(offsetof(REG_ZR_CONTABIL, lPrimeiroGerencial) == 16);
static_assert(offsetof(REG_ZR_CONTABIL, lNumero) == 20);
static_assert(offsetof(REG_ZR_CONTABIL, iMesAno) == 24);
static_assert(offsetof(REG_ZR_CONTABIL, iConta) == 26);
static_assert(offsetof(REG_ZR_CONTABIL, iQtdeGerencial) == 28);
static_assert(offsetof(REG_ZR_CONTABIL, iHistorico) == 30);
static_assert(offsetof(REG_ZR_CONTABIL, iFilial) == 32);
static_assert(offsetof(REG_ZR_CONTABIL, cTipo) == 34);
static_assert(offsetof(REG_ZR_CONTABIL, cAuxiliar) == 35);
static_assert(offsetof(REG_ZR_CONTABIL, cContabilizaBaixa) == 36);
static_assert(offsetof(REG_ZR_CONTABIL, reservado) == 37);

static_assert(sizeof(REG_ZR_GERENCIAL) == 34);
static_assert(offsetof(REG_ZR_GERENCIAL, vValorNota) == 8);
static_assert(offsetof(REG_ZR_GERENCIAL, vPercentual) == 16);
static_assert(offsetof(REG_ZR_GERENCIAL, iContaGerencial) == 24);
static_assert(offsetof(REG_ZR_GERENCIAL, iConta) == 26);
static_assert(offsetof(REG_ZR_GERENCIAL, cSequencia) == 28);
static_assert(offsetof(REG_ZR_GERENCIAL, lLinha) == 30);
