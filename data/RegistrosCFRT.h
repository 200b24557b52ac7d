// The records the register client CDadosCFRT hands its callers besides
// QVCFRT: an item of a one-character list, the answer of a code query, an
// entry of a batch read, the client's salesman record and the register-table
// record that ImportaCFRT takes. 2-byte packing, fixed sizes.
//
//   ITEM_LISTA_CFRT item{};
//   do {
//     cfrt.ProximoItemLista('U', &item);
//     if (item.texto[0] != '\0') ...
//   } while (item.continua == 'S');
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 2)

// An item of a one-character list (33 bytes).
struct ITEM_LISTA_CFRT {
  char texto[30];        // 0 up to 29 characters
  BYTE byte30;           // 30
  BYTE byte31;           // 31
  char continua;         // 32 'S' while the item is valid and more may follow
};

// The answer of ProximoCodigo.
struct CODIGO_CONSULTA_CFRT {
  LONG codigo;           // register code (0: none)
  char mais;             // 'S': ask again for the next one
};

// An entry of the codes of a batch read (6 bytes).
struct CODIGO_LOTE_CFRT {
  LONG codigo;           // register code
  WORD valor;            // the caller's, not looked at
};

// A salesman as the client hands it (154 bytes).
struct REG_VENDEDOR_CFRT {
  LONG valor0;           // 0
  LONG valor4;           // 4
  WORD codigo;           // 8
  WORD grupo;            // 10
  WORD valor12;          // 12
  WORD valor14;          // 14
  char nome[66];         // 16
  char texto82[50];      // 82
  char texto132[12];     // 132
  char texto144[4];      // 144 empty when byte150 is not 0
  BYTE reservado148[2];
  BYTE byte150;          // 150
  char situacao;         // 151 'I' inactive, 'A' active
  BYTE reservado152[2];
};

// A person of the register table, as ImportaCFRT takes it (252 bytes).
struct REG_TABELA_CFRT {
  BYTE reservado0[4];
  LONG numero;           // 4 street number
  LONG cep;              // 8 postal code as a number
  BYTE reservado12[2];
  WORD valor14;          // 14
  char nome[50];         // 16
  char chave[10];        // 66 key text
  BYTE numero76[10];     // 76 20 packed digits
  BYTE numero86[10];     // 86 20 packed digits
  char logradouro[40];   // 96 street
  BYTE reservado136[20];
  char bairro[20];       // 156 neighbourhood
  char telefone[10];     // 176
  char ddd[6];           // 186
  char texto192[2];      // 192
  BYTE documento[6];     // 194 base digits, packed two to a byte
  BYTE digitos;          // 200 check-digit pair as a number; 0: computed
  BYTE reservado201;
  char tipoPessoa;       // 202 'F' or 'J'
  BYTE opcoes;           // 203 bits 0, 2, 3
  BYTE byte204;          // 204
  BYTE reservado205;
  BYTE byte206;          // 206
  BYTE reservado207[41];
  char tipo;             // 248 kind letter
  BYTE reservado249[3];
};

#pragma pack(pop)

static_assert(sizeof(ITEM_LISTA_CFRT) == 33);
static_assert(offsetof(ITEM_LISTA_CFRT, continua) == 32);
static_assert(sizeof(CODIGO_LOTE_CFRT) == 6);
static_assert(sizeof(REG_VENDEDOR_CFRT) == 154);
static_assert(offsetof(REG_VENDEDOR_CFRT, nome) == 16);
static_assert(offsetof(REG_VENDEDOR_CFRT, texto144) == 144);
static_assert(offsetof(REG_VENDEDOR_CFRT, byte150) == 150);
static_assert(offsetof(REG_VENDEDOR_CFRT, situacao) == 151);
static_assert(sizeof(REG_TABELA_CFRT) == 252);
static_assert(offsetof(REG_TABELA_CFRT, nome) == 16);
static_assert(offsetof(REG_TABELA_CFRT, logradouro) == 96);
static_assert(offsetof(REG_TABELA_CFRT, bairro) == 156);
static_assert(offsetof(REG_TABELA_CFRT, documento) == 194);
static_assert(offsetof(REG_TABELA_CFRT, tipoPessoa) == 202);
static_assert(offsetof(REG_TABELA_CFRT, byte206) == 206);
static_assert(offsetof(REG_TABELA_CFRT, tipo) == 248);
