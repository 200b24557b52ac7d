// Records of the report base: the column descriptor that reports register
// (REG_CAMPO_RELATORIO), the field kinds the base declares to the report
// builder, and the 156-byte chart-of-accounts entry kept by its cache.
//
//   REG_CAMPO_RELATORIO campos[] = {{101, 52, CAMPO_TEXTO, PASSADA_PRIMEIRA},
//                                   {201, 8, CAMPO_MOEDA, PASSADA_AMBAS}};
//   relatorio.SetTotalCamposRelatorio(2, campos);
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

// Field kinds of REG_CAMPO_RELATORIO::wTipo and of the builder's details.
enum : WORD {
  CAMPO_TEXTO = 1,
  CAMPO_USHORT = 2,
  CAMPO_LONG = 3,
  CAMPO_MOEDA = 5,
  CAMPO_DATA = 6,
  CAMPO_TEXTO_LIVRE = 7,  // sized by the builder
  CAMPO_DATA_TEXTO = 8,
  CAMPO_MOEDA_4 = 24,
};

// Passes of REG_CAMPO_RELATORIO::wPassada; any other value: both.
enum : WORD {
  PASSADA_PRIMEIRA = 0,
  PASSADA_SEGUNDA = 1,
  PASSADA_AMBAS = 2,
};

#pragma pack(push, 2)

// One registered column (8 bytes).
struct REG_CAMPO_RELATORIO {
  WORD wCampo;    // field number of the builder's layout
  WORD wTamanho;  // size handed to the builder (texts: their width)
  WORD wTipo;     // CAMPO_*
  WORD wPassada;  // PASSADA_*
};

// A chart-of-accounts entry as the report keeps it (156 bytes).
struct REG_DADOS_CFRT {
  LONG posicao;             // 0
  LONG codigoCadastro;      // 4 byte 8 of the account
  char nome[52];            // 8 byte 58
  char chave[12];           // 60 byte 46
  char documento[20];       // 72 byte 112
  char classificacao[32];   // 92 byte 14
  char codigo[32];          // 124 byte 132
};

#pragma pack(pop)

static_assert(sizeof(REG_CAMPO_RELATORIO) == 8);
static_assert(offsetof(REG_CAMPO_RELATORIO, wPassada) == 6);
static_assert(sizeof(REG_DADOS_CFRT) == 156);
static_assert(offsetof(REG_DADOS_CFRT, nome) == 8);
static_assert(offsetof(REG_DADOS_CFRT, chave) == 60);
static_assert(offsetof(REG_DADOS_CFRT, documento) == 72);
static_assert(offsetof(REG_DADOS_CFRT, classificacao) == 92);
static_assert(offsetof(REG_DADOS_CFRT, codigo) == 124);
