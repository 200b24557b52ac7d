// A register entry's financial position (slot 44 of the receivables/payables
// server): what the store holds of the entry (its titles with their
// settlements, the cheques received from it, its advances) and the position
// computed from it for a filter. The fields and their meanings are those of
// REG_POSICAO_FINANCEIRA (RegistrosRecPag.h).
//
// The day of the position is the filter's final date; with no final date no
// title is overdue and everything open counts as not yet due. Amounts are
// summed exactly in CY units; the mean is truncated to the CY unit.
//
//   const MovimentoFinanceiro movimento = LeMovimentoFinanceiro(db, "DEMO", filtro.codigo);
//   const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(filtro, movimento);
#pragma once

#include <string>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/SqliteDb.h"

struct BaixaFinanceira {
  WORD data = 0;
  LONGLONG valor = 0;  // CY units
};

struct TituloFinanceiro {
  WORD emissao = 0;
  WORD vencimento = 0;
  LONGLONG valor = 0;  // CY units
  LONGLONG juros = 0;
  std::vector<BaixaFinanceira> baixas;
};

struct AdiantamentoFinanceiro {
  WORD data = 0;
  LONGLONG valor = 0;
  LONGLONG usado = 0;  // settled with it so far
};

struct MovimentoFinanceiro {
  std::vector<TituloFinanceiro> titulos;
  std::vector<LONGLONG> chequesEmMaos;  // values of the cheques still held
  std::vector<AdiantamentoFinanceiro> adiantamentos;
};

// Everything the store holds of the customer/supplier `codigo`.
MovimentoFinanceiro LeMovimentoFinanceiro(const SqliteDb& db, const std::string& empresa, LONG codigo);

REG_POSICAO_FINANCEIRA CalculaPosicaoFinanceira(const REG_FILTRO_FINANCEIRO& filtro,
                                                const MovimentoFinanceiro& movimento);
