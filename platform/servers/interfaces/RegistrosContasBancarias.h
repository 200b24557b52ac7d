// The record of the bank-account server (IQVContasBancarias): a bank or cash
// account of the plan with its bank data, balances and, when asked for, the
// branches it serves.
//
// 2-byte packing, the sizes and offsets of the original; texts are CP1252
// bytes in fixed fields, zero-padded. Bytes without a name belong to the
// server and are carried unchanged. The branch array at 358 is task memory
// of the caller's, freed with CoTaskMemFree.
//
//   _REG_BANCO_ps banco{};
//   if (contas->LeOpcao(12, OPCAO_BANCO_FILIAIS, &banco) == S_OK) {
//     const WORD* filiais = banco.filiais.Resolve();   // banco.quantidadeFiliais of them
//     CoTaskMemFree(banco.filiais.Solta());
//   }
#pragma once

#include <cstddef>

#include "com/Handles.h"
#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// The option of LeOpcao that hands out the account's branches.
inline constexpr LONG OPCAO_BANCO_FILIAIS = 15;

#pragma pack(push, 2)

// A bank or cash account (364 bytes).
struct _REG_BANCO_ps {
  CY saldo;                    // 0 the account's balance at its start date
  CY valor8;                   // 8 credit limit
  CY valor16;                  // 16
  char codigo[32];             // 24 account code text
  char numeroConta[16];        // 56 account number at the bank
  char descricao[50];          // 72 accounting description
  char agencia[10];            // 122
  char texto132[50];           // 132
  char nome[50];               // 182 account name
  WORD dataInicio;             // 232 compact date; earlier entries do not count
  WORD data234;                // 234
  BYTE reservado236[2];
  WORD data238;                // 238
  BYTE foraDoCalculo;          // 240 non-zero: left out of balances unless asked for
  BYTE reservado241[79];
  LONG sequenciaRemessa;       // 320
  CY taxa;                     // 324 interest rate of the credit limit, percent
  WORD vencimentoLimite;       // 332 compact date the credit limit ends
  char tipo[20];               // 334 kind of account ("Conta Corrente", ...)
  WORD quantidadeFiliais;      // 354 branches at 358
  BYTE reservado356[2];
  Ptr32<WORD> filiais;         // 358 task memory, the caller's
  BYTE reservado362[2];
};

#pragma pack(pop)

static_assert(sizeof(_REG_BANCO_ps) == 364);
static_assert(offsetof(_REG_BANCO_ps, valor8) == 8);
static_assert(offsetof(_REG_BANCO_ps, valor16) == 16);
static_assert(offsetof(_REG_BANCO_ps, codigo) == 24);
static_assert(offsetof(_REG_BANCO_ps, numeroConta) == 56);
static_assert(offsetof(_REG_BANCO_ps, descricao) == 72);
static_assert(offsetof(_REG_BANCO_ps, agencia) == 122);
static_assert(offsetof(_REG_BANCO_ps, texto132) == 132);
static_assert(offsetof(_REG_BANCO_ps, nome) == 182);
static_assert(offsetof(_REG_BANCO_ps, dataInicio) == 232);
static_assert(offsetof(_REG_BANCO_ps, data234) == 234);
static_assert(offsetof(_REG_BANCO_ps, data238) == 238);
static_assert(offsetof(_REG_BANCO_ps, foraDoCalculo) == 240);
static_assert(offsetof(_REG_BANCO_ps, sequenciaRemessa) == 320);
static_assert(offsetof(_REG_BANCO_ps, taxa) == 324);
static_assert(offsetof(_REG_BANCO_ps, vencimentoLimite) == 332);
static_assert(offsetof(_REG_BANCO_ps, tipo) == 334);
static_assert(offsetof(_REG_BANCO_ps, quantidadeFiliais) == 354);
static_assert(offsetof(_REG_BANCO_ps, filiais) == 358);
