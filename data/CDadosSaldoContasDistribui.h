// How one treasury entry moves the balance rows of its two accounts: where
// its date lies against the period, the amounts each side adds, and the
// marking of an entry that belongs to no row.
//
// Both sides update their rows in place, so an entry whose two sides are
// the same account leaves both changes in the row.
//
//   const PeriodoSaldos periodo{filtro.dataInicial, filtro.dataFinal, filtro.tipoData};
//   DistribuiLancamento(lancamento, PosicaoNoPeriodo(lancamento, periodo), &linhaEntrada, &linhaSaida);
#pragma once

#include "data/CDadosSaldoContasRegistros.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

struct PeriodoSaldos {
  LONG primeiraData = 0;
  LONG ultimaData = 0;  // 0 or less: no end
  char tipoData = 0;    // 'D', 'E' or 'V'; another letter places every entry in the period
};

enum class PosicaoLancamento { Antes, NoPeriodo, Depois };

PosicaoLancamento PosicaoNoPeriodo(const tagREG_TESOURARIAPS& lancamento, const PeriodoSaldos& periodo);

// Adds the entry's amount to the rows of the sides given (null: the side
// does not count).
void DistribuiLancamento(const tagREG_TESOURARIAPS& lancamento, PosicaoLancamento posicao,
                         REG_BANCOS_SALDO* linhaEntrada, REG_BANCOS_SALDO* linhaSaida);

// Marks the entry as belonging to no row and zeroes its amount; answers
// whether its availability date is not earlier than the period's start.
bool MarcaForaDasContas(tagREG_TESOURARIAPS& lancamento, const PeriodoSaldos& periodo);
