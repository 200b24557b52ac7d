// The two records the management-apportionment library exchanges with its
// callers: one apportionment line (tagRegGerencial_ps, 20 bytes) and one
// accounting entry (tagRegContabilidade_ps, 544 bytes, of which only the
// amount, the date and the two accounts are named here). Byte-packed.
//
//   tagRegGerencial_ps linha{};
//   linha.vValor = CyDe(600000);          // 60,00
//   linha.iConta = 310;
//   linha.iContaGerencial = 12;
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

#pragma pack(push, 1)

struct tagRegGerencial_ps {
  CY vValor;             // amount given to the management account
  CY vPercentual;        // share of the base amount, in percent
  WORD iConta;           // accounting account
  WORD iContaGerencial;  // management account
};

struct tagRegContabilidade_ps {
  CY vValor;                  // the entry's amount
  BYTE reservado1[12];
  WORD iFilial;               // branch of the entry
  WORD iData;                 // compact date of the entry
  WORD iSegundaConta;
  WORD iPrimeiraConta;
  BYTE reservado2[516];
};

#pragma pack(pop)

static_assert(sizeof(tagRegGerencial_ps) == 20);
static_assert(offsetof(tagRegGerencial_ps, vPercentual) == 8);
static_assert(offsetof(tagRegGerencial_ps, iConta) == 16);
static_assert(offsetof(tagRegGerencial_ps, iContaGerencial) == 18);

static_assert(sizeof(tagRegContabilidade_ps) == 544);
static_assert(offsetof(tagRegContabilidade_ps, iFilial) == 20);
static_assert(offsetof(tagRegContabilidade_ps, iData) == 22);
static_assert(offsetof(tagRegContabilidade_ps, iSegundaConta) == 24);
static_assert(offsetof(tagRegContabilidade_ps, iPrimeiraConta) == 26);
