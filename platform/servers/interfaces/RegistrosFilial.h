// The records of the branches-and-company server (IQVYH_Filial): the branch
// record (the suite's __MIDL___MIDL_itf_YHSFil_0000_0003), the company
// record, the period record and the branch text. 2-byte packing, the
// original sizes and offsets, unnamed bytes carried unchanged.
//
//   REG_FILIAL filial{};
//   servidor->Le(2, &filial);
//   const int calendario = filial.calendario < 1 ? 1 : filial.calendario;
#pragma once

#include <cstddef>
#include <type_traits>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One branch (2,684 bytes).
struct REG_FILIAL {
  WORD codigo;                  // 0
  BYTE reservado2[4];
  char nome[40];                // 6
  char endereco[60];            // 46 street
  char numero[6];               // 106 decimal text
  char bairro[40];              // 112
  char complemento[40];         // 152
  char nomeAbreviado[42];       // 192
  BYTE reservado234[14];
  char cnpj[20];                // 248
  BYTE reservado268[318];
  char ddd[6];                  // 586
  char telefone[10];            // 592
  BYTE reservado602[1105];
  signed char calendario;       // 1707 holiday calendar code; below 1 counts as 1
  BYTE reservado1708[963];
  BYTE temMensagemFechamento;   // 2671 1: the branch has a closing message
  WORD mensagemFechamento;      // 2672 its message code
  BYTE reservado2674[10];
};

// The company (36 bytes).
struct REG_EMPRESA_FILIAL {
  BYTE reservado0[8];
  BYTE usaContabilidade;        // 8 non-zero: the accounting module is in use
  BYTE reservado9[7];
  BYTE alertaAutorizacao;       // 16 non-zero: the authorisation alert is on
  BYTE reservado17[19];
};

// The default period (12 bytes): the dates twice, for both kinds of reader.
struct REG_PERIODO_FILIAL {
  WORD primeiraData;            // 0
  WORD ultimaData;              // 2
  WORD primeiraDataCopia;       // 4
  WORD ultimaDataCopia;         // 6
  WORD ultimoMesFechado;        // 8
  WORD reservado10;
};

// A branch text (113 bytes).
struct REG_TEXTO_FILIAL {
  char texto[113];
};

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<REG_FILIAL>);
static_assert(sizeof(REG_FILIAL) == 2684);
static_assert(offsetof(REG_FILIAL, nome) == 6);
static_assert(offsetof(REG_FILIAL, endereco) == 46);
static_assert(offsetof(REG_FILIAL, numero) == 106);
static_assert(offsetof(REG_FILIAL, bairro) == 112);
static_assert(offsetof(REG_FILIAL, complemento) == 152);
static_assert(offsetof(REG_FILIAL, nomeAbreviado) == 192);
static_assert(offsetof(REG_FILIAL, cnpj) == 248);
static_assert(offsetof(REG_FILIAL, ddd) == 586);
static_assert(offsetof(REG_FILIAL, telefone) == 592);
static_assert(offsetof(REG_FILIAL, calendario) == 1707);
static_assert(offsetof(REG_FILIAL, temMensagemFechamento) == 2671);
static_assert(offsetof(REG_FILIAL, mensagemFechamento) == 2672);
static_assert(sizeof(REG_EMPRESA_FILIAL) == 36);
static_assert(offsetof(REG_EMPRESA_FILIAL, usaContabilidade) == 8);
static_assert(offsetof(REG_EMPRESA_FILIAL, alertaAutorizacao) == 16);
static_assert(sizeof(REG_PERIODO_FILIAL) == 12);
static_assert(offsetof(REG_PERIODO_FILIAL, ultimoMesFechado) == 8);
static_assert(sizeof(REG_TEXTO_FILIAL) == 113);
