// The records of the plan-of-accounts server (IQVPQ_Plano): the session
// record of its Inicializa, the account, the plan's parameters and the
// entry of a selection.
//
// 2-byte packing, the sizes and offsets of the original; texts are CP1252
// bytes in fixed fields, zero-padded. Bytes without a name belong to the
// server and are carried unchanged.
//
//   _RegContaPS conta{};
//   if (plano->Le(numero, &conta) == S_OK && conta.tipo == CONTA_TOTALIZADORA) ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

// Account types (byte 110).
enum : BYTE {
  CONTA_TOTALIZADORA = 'T',
  CONTA_SINTETICA = 'S',
  CONTA_ANALITICA = 'A',
  CONTA_GRUPO = 'G',
};

// Plan kinds of REG_INICIALIZA_PS::tipo.
enum : char {
  PLANO_CONTABIL = 'C',
  PLANO_GERENCIAL = 'G',
};

// Positions of the eleven 'S'/'N' flags of an account (offset 164 on). Bit i
// of a list mask (BuscaListaContas) stands for flag i.
enum : int {
  FLAG_CONTA_CLIENTE = 2,           // 166
  FLAG_CONTA_FORNECEDOR = 3,        // 167
  FLAG_CONTA_TRANSPORTADORA = 4,    // 168
  FLAG_CONTA_REPRESENTANTE = 5,     // 169
  FLAG_CONTA_CLIENTE_PAR = 6,       // 170
  FLAG_CONTA_FORNECEDOR_PAR = 7,    // 171
  QUANTIDADE_FLAGS_CONTA = 11,
};

#pragma pack(push, 2)

// The session record of the plan (and bank-account) servers (32 bytes).
struct REG_INICIALIZA_PS {
  char empresa[24];            // 0 at most 23 characters and a terminator
  WORD usuario;                // 24
  LONG sessao;                 // 26
  char tipo;                   // 30 PLANO_CONTABIL or PLANO_GERENCIAL
  char zero;                   // 31
};

// An account of the plan (204 bytes).
struct _RegContaPS {
  LONG numero;                 // 0 16 bits used
  LONG numeroReferencia;       // 4 as written with the account
  LONG codigoCadastro;         // 8 the person of the register (0: none)
  BYTE reservado12[2];
  char classificacao[32];      // 14 dotted text
  char chave[12];              // 46 key text
  char nome[52];               // 58
  BYTE tipo;                   // 110 CONTA_* type
  BYTE byte111;                // 111
  char documento[20];          // 112 CNPJ or CPF as shown
  char codigo[32];             // 132 code text
  char flags[QUANTIDADE_FLAGS_CONTA];  // 164 to 174, 'S' or 'N'
  BYTE reservado175[29];
};

// The plan's parameters (770 bytes).
struct REG_PARAMETROS_PLANO {
  BYTE reservado0[626];
  char classificacaoClientes[32];      // 626 classification of imported customers
  char classificacaoOutros[32];        // 658 of the other imported persons
  BYTE reservado690[31];
  char codigosProprios;                // 721 'S': the register's codes are its own
  BYTE reservado722[48];
};

// An entry of a selection (18 bytes): the account number in the low 24
// bits of the first field.
struct REG_SELECAO_PLANO {
  LONG chave;                  // 0
  BYTE reservado4[14];
};

#pragma pack(pop)

static_assert(sizeof(REG_INICIALIZA_PS) == 32);
static_assert(offsetof(REG_INICIALIZA_PS, usuario) == 24);
static_assert(offsetof(REG_INICIALIZA_PS, sessao) == 26);
static_assert(offsetof(REG_INICIALIZA_PS, tipo) == 30);

static_assert(sizeof(_RegContaPS) == 204);
static_assert(offsetof(_RegContaPS, codigoCadastro) == 8);
static_assert(offsetof(_RegContaPS, classificacao) == 14);
static_assert(offsetof(_RegContaPS, chave) == 46);
static_assert(offsetof(_RegContaPS, nome) == 58);
static_assert(offsetof(_RegContaPS, tipo) == 110);
static_assert(offsetof(_RegContaPS, byte111) == 111);
static_assert(offsetof(_RegContaPS, documento) == 112);
static_assert(offsetof(_RegContaPS, codigo) == 132);
static_assert(offsetof(_RegContaPS, flags) == 164);

static_assert(sizeof(REG_PARAMETROS_PLANO) == 770);
static_assert(offsetof(REG_PARAMETROS_PLANO, classificacaoClientes) == 626);
static_assert(offsetof(REG_PARAMETROS_PLANO, classificacaoOutros) == 658);
static_assert(offsetof(REG_PARAMETROS_PLANO, codigosProprios) == 721);

static_assert(sizeof(REG_SELECAO_PLANO) == 18);
