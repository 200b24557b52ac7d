// A register entry's financial position (slot 44 of the receivables/payables
// server): what the store holds of the entry (its titles with their
// settlements, the cheques received from it, its advances and their uses,
// its credit limit) and the position computed from it for a filter. The
// fields and their meanings are those of REG_POSICAO_FINANCEIRA
// (RegistrosRecPag.h).
//
// The day of the position is the filter's final date; with no final date no
// title is overdue and everything open counts as not yet due. Amounts are
// summed exactly in CY units; the mean is truncated to the CY unit. The
// interest of an overdue title is that of its open amount from its due date
// to the day of the position, at its rate, by the company's formula
// (JurosDoAtraso).
//
//   const MovimentoFinanceiro movimento = LeMovimentoFinanceiro(db, "DEMO", filtro.codigo);
//   const REG_POSICAO_FINANCEIRA posicao = CalculaPosicaoFinanceira(filtro, movimento);
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/recpag/DiasUteis.h"
#include "servers/tesouraria/HistoricoCheques.h"
#include "win32/SqliteDb.h"

// The state of a cheque held ("C. Disponível").
inline constexpr BYTE SITUACAO_CHEQUE_EM_MAOS = 1;

struct BaixaFinanceira {
  WORD data = 0;
  LONGLONG valor = 0;  // CY units
};

// How a title's interest grows: its rate per period and the company's
// formula for the title's kind.
struct JurosTitulo {
  LONG taxa = 0;          // ten-thousandths of a percent per period
  char periodo = 'M';     // 'D' a day, 'M' 30 days, else 360 days
  char formula = 0;       // 'S' simple, 'P' instalment plan, else compound
  bool semEncargos = false;  // a due-date condition: no charges
};

struct TituloFinanceiro {
  WORD emissao = 0;
  WORD vencimento = 0;
  LONGLONG valor = 0;  // CY units
  JurosTitulo juros;
  std::vector<BaixaFinanceira> baixas;
  // The last day it may be paid without delay (the next working day for a
  // due date on a weekend or holiday); 0: the due date itself.
  WORD prazo = 0;
};

// A cheque received, with its changes of state (none kept: it has been
// in its state since it was received).
struct ChequeFinanceiro {
  WORD recebimento = 0;  // the day it was received
  LONGLONG valor = 0;
  BYTE situacao = SITUACAO_CHEQUE_EM_MAOS;
  HistoricoCheque historico;
};

// A use of an advance: a settlement made with it, on the settlement's day
// (0 when the settlement is not in the store: it counts whatever the day).
struct UsoAdiantamento {
  WORD data = 0;
  LONGLONG valor = 0;
};

struct AdiantamentoFinanceiro {
  WORD data = 0;
  LONGLONG valor = 0;
  std::vector<UsoAdiantamento> usos;
};

struct MovimentoFinanceiro {
  LONGLONG limiteCredito = 0;
  std::vector<TituloFinanceiro> titulos;
  std::vector<ChequeFinanceiro> cheques;  // the cheques received from it
  std::vector<AdiantamentoFinanceiro> adiantamentos;
};

// Treasury entries of this transaction are advances.
inline constexpr LONG TRANSACAO_ADIANTAMENTO_TESOURARIA = 22;

// The interest formulas of the company's receivables and payables, from
// its master record (none without one).
struct FormulasJuros {
  char receber = 0;
  char pagar = 0;
};
FormulasJuros LeFormulasJuros(const SqliteDb& db, const std::string& empresa);

// The last days to pay without delay (DiasUteis::Prazo), each branch's due
// date's worked out once and kept while no other takes its place: a
// company's titles fall due on a few thousand days.
class PrazosDosVencimentos {
 public:
  explicit PrazosDosVencimentos(DiasUteis& dias) : dias_(dias) {}

  WORD Prazo(WORD filial, WORD vencimento);

 private:
  struct Lembrado {
    WORD filial = 0;
    WORD vencimento = 0;
    WORD prazo = 0;
    bool feito = false;
  };
  static constexpr std::size_t LEMBRADOS = 8192;  // a power of two

  DiasUteis& dias_;
  std::vector<Lembrado> lembrados_ = std::vector<Lembrado>(LEMBRADOS);
};

// What the position reads of the stored records.
TituloFinanceiro TituloFinanceiroDe(const tagREG_RECPAGPS& titulo, PrazosDosVencimentos& prazos,
                                    const FormulasJuros& formulas);
BaixaFinanceira BaixaFinanceiraDe(const tagREG_BAIXAPS& baixa);
// A cheque received by the day and held on it (0: today).
bool ChequeEmMaos(const ChequeFinanceiro& cheque, WORD data);

// Everything the store holds of the customer/supplier `codigo` (as its
// titles name it: the account of the plan, whose person of the register
// keeps the credit limit). The cheques, which no index finds by customer,
// are read on up to `leitores` threads (LeChequesDaEmpresa): the caller
// makes sure the others read the state `db` reads. Throws FalhaArmazem
// when a read fails.
MovimentoFinanceiro LeMovimentoFinanceiro(const SqliteDb& db, const std::string& empresa, LONG codigo,
                                          std::size_t leitores = 1);

// The interest of `aberto` (CY units) for `dias` days, as the reports take
// it: unrounded, then cut to the cent; 0 without a rate, an amount or days.
LONGLONG JurosDoAtraso(LONGLONG aberto, const JurosTitulo& juros, WORD dias);

REG_POSICAO_FINANCEIRA CalculaPosicaoFinanceira(const REG_FILTRO_FINANCEIRO& filtro,
                                                const MovimentoFinanceiro& movimento);

// The position built one movement at a time: the titles in the order of
// their month/year and number (the last and the largest title depend on
// it), the cheques and advances in any order.
class AcumuladorPosicao {
 public:
  explicit AcumuladorPosicao(const REG_FILTRO_FINANCEIRO& filtro);

  void Soma(const TituloFinanceiro& titulo);
  void Soma(const ChequeFinanceiro& cheque);
  void Soma(const AdiantamentoFinanceiro& adiantamento);

  REG_POSICAO_FINANCEIRA Posicao(LONGLONG limiteCredito) const;

 private:
  WORD inicio_;
  WORD fim_;
  bool comJuros_;
  REG_POSICAO_FINANCEIRA posicao_{};
};

// The credit limit of the person of the register behind the entry `codigo`
// (see LeMovimentoFinanceiro).
LONGLONG LeLimiteCredito(const SqliteDb& db, const std::string& empresa, LONG codigo);
