// The records of the bank-balance data object: the balance row of an
// account (REG_BANCOS_SALDO, handed to the bank-balances dialog and the
// treasury reports) and the offsets of the treasury-entry fields the
// computation reads among the entry's unnamed bytes.
//
// 2-byte packing, the sizes and offsets of the original; texts are CP1252
// bytes in fixed fields, zero-padded. Amounts are read and written through
// their offsets (LeCampo/PoeCampo), never through references.
//
//   REG_BANCOS_SALDO linha{};
//   dados.LeSaldoConta(&linha, 12);
//   const CY anterior = linha.saldoAnterior;
#pragma once

#include <array>
#include <cstddef>

#include "com/OleAuto.h"
#include "servers/interfaces/RegistrosUsuario.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// The balance row of an account (356 bytes).
struct REG_BANCOS_SALDO {
  WORD conta;                    // 0
  WORD data;                     // 2 per-date rows only
  CY saldoBanco;                 // 4 the bank record's balance
  CY saldoAnterior;              // 12 brought forward to the first day of the period
  CY valor20;                    // 20
  CY valor28;                    // 28
  CY entradas;                   // 36 received in the period
  CY saidas;                     // 44 paid out in the period
  char codigo[8];                // 52 the bank record's code text
  char numeroConta[16];          // 60 account number at the bank
  char nome[20];                 // 76 the bank record's account name
  char agencia[10];              // 96
  char texto106[20];             // 106
  char descricao[50];            // 126 accounting description
  char codigoPlano[32];          // 176 the account's code in the plan
  char nomePlano[52];            // 208 the account's name in the plan
  char chavePlano[12];           // 260
  WORD dataInicio;               // 272 entries dated before it do not count
  WORD data274;                  // 274
  WORD data276;                  // 276
  BYTE tipo;                     // 278 the account's type letter
  BYTE reservado279;
  CY entradasDesde;              // 280 received in and after the period
  CY saidasDesde;                // 288 paid out in and after the period
  CY entradasAntesMarcador;      // 296 received before the period, marker 0
  CY saidasAntesMarcador;        // 304 paid out before the period, marker 0
  CY entradasAteFimMarcador;     // 312 received up to the end of the period, marker 0
  CY saidasAteFimMarcador;       // 320 paid out up to the end of the period, marker 0
  CY valor328;                   // 328
  CY valor336;                   // 336
  LONG contaSuperior;            // 344 the parent account
  BYTE reservado348[8];
};

#pragma pack(pop)

static_assert(sizeof(REG_BANCOS_SALDO) == 356);
static_assert(offsetof(REG_BANCOS_SALDO, saldoBanco) == 4);
static_assert(offsetof(REG_BANCOS_SALDO, saldoAnterior) == 12);
static_assert(offsetof(REG_BANCOS_SALDO, entradas) == 36);
static_assert(offsetof(REG_BANCOS_SALDO, codigo) == 52);
static_assert(offsetof(REG_BANCOS_SALDO, numeroConta) == 60);
static_assert(offsetof(REG_BANCOS_SALDO, nome) == 76);
static_assert(offsetof(REG_BANCOS_SALDO, agencia) == 96);
static_assert(offsetof(REG_BANCOS_SALDO, texto106) == 106);
static_assert(offsetof(REG_BANCOS_SALDO, descricao) == 126);
static_assert(offsetof(REG_BANCOS_SALDO, codigoPlano) == 176);
static_assert(offsetof(REG_BANCOS_SALDO, nomePlano) == 208);
static_assert(offsetof(REG_BANCOS_SALDO, chavePlano) == 260);
static_assert(offsetof(REG_BANCOS_SALDO, dataInicio) == 272);
static_assert(offsetof(REG_BANCOS_SALDO, tipo) == 278);
static_assert(offsetof(REG_BANCOS_SALDO, entradasDesde) == 280);
static_assert(offsetof(REG_BANCOS_SALDO, saidasAteFimMarcador) == 320);
static_assert(offsetof(REG_BANCOS_SALDO, valor336) == 336);
static_assert(offsetof(REG_BANCOS_SALDO, contaSuperior) == 344);

// The fourteen amounts of a row that the account tree carries up.
inline constexpr std::array<std::size_t, 14> VALORES_SOMADOS_NA_ARVORE = {
    offsetof(REG_BANCOS_SALDO, saldoBanco),
    offsetof(REG_BANCOS_SALDO, saldoAnterior),
    offsetof(REG_BANCOS_SALDO, valor20),
    offsetof(REG_BANCOS_SALDO, valor28),
    offsetof(REG_BANCOS_SALDO, entradas),
    offsetof(REG_BANCOS_SALDO, saidas),
    offsetof(REG_BANCOS_SALDO, entradasDesde),
    offsetof(REG_BANCOS_SALDO, saidasDesde),
    offsetof(REG_BANCOS_SALDO, entradasAntesMarcador),
    offsetof(REG_BANCOS_SALDO, saidasAntesMarcador),
    offsetof(REG_BANCOS_SALDO, entradasAteFimMarcador),
    offsetof(REG_BANCOS_SALDO, saidasAteFimMarcador),
    offsetof(REG_BANCOS_SALDO, valor328),
    offsetof(REG_BANCOS_SALDO, valor336),
};

// Fields of a treasury entry that the computation reads or writes by offset.
struct CampoLancamentoSaldo {
  static constexpr std::size_t MARCADOR_LADO_1 = 64;  // LONG: 0 counts in side 1's marker totals
  static constexpr std::size_t MARCADOR_LADO_2 = 68;  // LONG: the same for side 2
  static constexpr std::size_t FORA_DAS_CONTAS = 128; // BYTE: 'X' when no account of the rows takes it
};
inline constexpr BYTE MARCA_FORA_DAS_CONTAS = 'X';
inline constexpr BYTE SITUACAO_EFETIVA = 'N';          // only such entries change balances
inline constexpr BYTE TRANSACAO_POR_FILIAL = 24;       // counts for a side only in an enabled branch
