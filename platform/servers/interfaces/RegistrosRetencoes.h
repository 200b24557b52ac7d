// The fields of the withheld-tax records that the receivables/payables
// server carries as bytes: one bracket of the progressive income-tax table
// (REG_FAIXA_IRRF, the image of REG_FAIXA_IRRF of slots 84
// and 85) and one automatic-entry rule (REG_REGRA_RETENCAO, the image of
// REG_REGRA_RETENCAO of slot 70), which names a withholding by
// its mask and carries its minimum, the per-dependant deduction and the
// INSS contribution ceiling. 2-byte packing; bytes without a name are the
// server's and are carried unchanged.
//
//   REG_FAIXA_IRRF faixa = FaixaIRRF(registro);
//   faixa.valorAte.int64 = 24288000;   // 2.428,80
//   REG_FAIXA_IRRF imagem = RegistroFaixa(faixa);
#pragma once

#include <bit>
#include <cstddef>

#include "com/OleAuto.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

struct REG_FAIXA_IRRF {
  DWORD reservado;            // 0 not edited: 0 in a new bracket, kept when one is altered
  WORD inicio;                // 4 start of validity (compact date)
  WORD fim;                   // 6 end of validity (compact date; 0 = open-ended)
  CY valorDe;                 // 8
  CY valorAte;                // 16
  CY aliquota;                // 24 percent
  CY parcelaDeduzir;          // 32 "Parcela a Deduzir"
  CY deducaoDependente;       // 40 per dependant
};

struct REG_REGRA_RETENCAO {
  BYTE reservado0[4];
  CY valorMinimo;             // 4 minimum value of the withholding
  CY deducaoDependente;       // 12 per-dependant deduction
  CY tetoINSS;                // 20 contribution ceiling of a natural person's INSS (mask 4)
  BYTE reservado28[10];
  BYTE leiaute[4];            // 38 handle of the layout name (the server's)
  char codigo[6];             // 42 tax code
  BYTE reservado48[2];
  BYTE mascara;               // 50 withholding mask
  BYTE evento;                // 51 2 entry/exit, 4 payment, other issue
  BYTE reservado52[4];
  BYTE dispensa;              // 56 1 up to 5.000,00, 3 always, other never
  BYTE reservado57[3];
};

#pragma pack(pop)

static_assert(sizeof(REG_FAIXA_IRRF) == 48);
static_assert(offsetof(REG_FAIXA_IRRF, inicio) == 4);
static_assert(offsetof(REG_FAIXA_IRRF, fim) == 6);
static_assert(offsetof(REG_FAIXA_IRRF, valorDe) == 8);
static_assert(offsetof(REG_FAIXA_IRRF, valorAte) == 16);
static_assert(offsetof(REG_FAIXA_IRRF, aliquota) == 24);
static_assert(offsetof(REG_FAIXA_IRRF, parcelaDeduzir) == 32);
static_assert(offsetof(REG_FAIXA_IRRF, deducaoDependente) == 40);

static_assert(sizeof(REG_REGRA_RETENCAO) == 60);
static_assert(offsetof(REG_REGRA_RETENCAO, valorMinimo) == 4);
static_assert(offsetof(REG_REGRA_RETENCAO, deducaoDependente) == 12);
static_assert(offsetof(REG_REGRA_RETENCAO, tetoINSS) == 20);
static_assert(offsetof(REG_REGRA_RETENCAO, leiaute) == 38);
static_assert(offsetof(REG_REGRA_RETENCAO, codigo) == 42);
static_assert(offsetof(REG_REGRA_RETENCAO, mascara) == 50);
static_assert(offsetof(REG_REGRA_RETENCAO, evento) == 51);
static_assert(offsetof(REG_REGRA_RETENCAO, dispensa) == 56);

static_assert(sizeof(REG_FAIXA_IRRF) == sizeof(tagREG_TABELA_PROGRESSIVAPS));
static_assert(sizeof(REG_REGRA_RETENCAO) == sizeof(tagREG_LANCAMENTO_AUTOMATICOPS));

inline REG_FAIXA_IRRF FaixaIRRF(const tagREG_TABELA_PROGRESSIVAPS& registro) { return std::bit_cast<REG_FAIXA_IRRF>(registro); }
inline tagREG_TABELA_PROGRESSIVAPS RegistroFaixa(const REG_FAIXA_IRRF& faixa)
{
  return std::bit_cast<tagREG_TABELA_PROGRESSIVAPS>(faixa);
}
inline REG_REGRA_RETENCAO RegraRetencao(const tagREG_LANCAMENTO_AUTOMATICOPS& registro)
{
  return std::bit_cast<REG_REGRA_RETENCAO>(registro);
}
