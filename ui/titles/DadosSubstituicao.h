// REG_DADOS_SUBSTITUICAO: what a host hands the substitution dialog about
// the titles being replaced (their value, the total to substitute,
// defaults of the new titles) and, for the automatic mode, ready values of
// the installments with a template title. The values and the complement
// text stand in 32-bit handle slots.
//
//   REG_DADOS_SUBSTITUICAO dados{};
//   dados.totalSubstituir = total;
//   dados.quantidadeValores = 3;
//   dados.valores.Guarda(parcelas);   // the host keeps the array
//   dlg.SetDadosGeral(dados);
#pragma once

#include <cstddef>

#include "com/Handles.h"
#include "servers/interfaces/RegistrosRecPag.h"

#pragma pack(push, 2)
struct REG_DADOS_SUBSTITUICAO {
  LONG conta;                 // 0   customer/supplier account shown
  BYTE reservado4[4];
  CY valorTitulos;            // 8   "Valor dos Títulos"
  CY totalSubstituir;         // 16  the new titles add up to it
  WORD quantidadeTitulos;     // 24  titles being replaced
  WORD dataOcorrencia;        // 26
  WORD primeiroVencimento;    // 28
  WORD filial;                // 30
  WORD tipoDocumento;         // 32
  WORD gradeContabil;         // 34
  char contabilizado;         // 36  'S': the titles are accounted
  BYTE reservado37[3];
  CY valorMoeda;              // 40  foreign-currency value of the replaced titles
  BYTE indiceMoeda;           // 48  its index; 0 none
  BYTE reservado49;
  WORD quantidadeValores;     // 50  ready installment values; 0 manual
  Ptr32<CY> valores;          // 52
  LONG codigoCFRT;            // 56  customer/supplier of the automatic mode; 0 none
  tagREG_RECPAGPS modelo;     // 60  template title of the automatic mode
  BstrSlot complemento;       // 632 the template's complement, read in the automatic mode
  BYTE reservado636[4];
};
#pragma pack(pop)

static_assert(sizeof(REG_DADOS_SUBSTITUICAO) == 640);
static_assert(offsetof(REG_DADOS_SUBSTITUICAO, quantidadeValores) == 50);
static_assert(offsetof(REG_DADOS_SUBSTITUICAO, valores) == 52);
static_assert(offsetof(REG_DADOS_SUBSTITUICAO, modelo) == 60);
static_assert(offsetof(REG_DADOS_SUBSTITUICAO, complemento) == 632);
