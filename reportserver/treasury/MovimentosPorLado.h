// MovimentosPorLado: the movement lines of the bank-balance data object
// told apart by the account they stand for. The data object copies an entry
// between two accounts once per side: the first copy (the credited side)
// with its due date cleared, the second (the debited side) with its entry
// date cleared. Here each copy belongs to its own side's account only, and a
// pair keeps both its dates again, so a transfer is listed once in each
// account's statement and an entry whose two sides are the same account
// comes in and goes out of it.
//
//   std::vector<MovimentoConta> movimentos = SeparaMovimentosPorLado(linhas);
//   if (movimentos[i].conta == conta) saldo += ValorNoLado(movimentos[i]);
#pragma once

#include <vector>

#include "com/OleAuto.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

enum class LadoMovimento : BYTE { Entrada, Saida };

struct MovimentoConta {
  tagREG_TESOURARIAPS lancamento;  // first, so that entry comparators read it
  WORD conta = 0;                  // the account the line stands for
  LadoMovimento lado = LadoMovimento::Entrada;
  // 'E' or 'V' when the data object cleared that date of a line whose other
  // side is not listed: the period was already checked on the real date.
  BYTE dataApagada = 0;
};

std::vector<MovimentoConta> SeparaMovimentosPorLado(const std::vector<tagREG_TESOURARIAPS>& linhas);

// The line's value for its account: positive in, negative out.
CY ValorNoLado(const MovimentoConta& movimento);

// The period check of the request on the line (FiltroLancamentosTesouraria's
// DentroDoPeriodo), passing a line on the date it no longer has.
bool MovimentoNoPeriodo(const MovimentoConta& movimento, BYTE tipoPeriodo, WORD inicio, WORD fim);
