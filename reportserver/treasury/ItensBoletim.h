// ItensBoletim: the items of the cash bulletin, one per (account, entry
// side) of the bank-balance data object's movement lines, in the order the
// bulletin prints them: by account, then entry date, then the line's place
// among the movement lines. Each item keeps the side of its own line, so an
// entry whose two sides are the same account comes in and goes out of it.
//
//   std::vector<ItemBoletim> itens = MontaItensBoletim(movimentos, contasDasLinhas);
//   for (const ItemBoletim& item : itens) ... movimentos[item.indice] ...
#pragma once

#include <set>
#include <vector>

#include "reportserver/treasury/MovimentosPorLado.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

inline constexpr char LADO_ENTRADA = 'E';  // the credited side
inline constexpr char LADO_SAIDA = 'S';    // the debited side

struct ItemBoletim {
  WORD conta = 0;
  WORD data = 0;        // the entry date
  WORD outraConta = 0;  // the entry's account on the other side
  char lado = LADO_ENTRADA;
  LONG indice = 0;      // the movement line
};

// The items of the lines whose account is one of `contas`, sorted.
std::vector<ItemBoletim> MontaItensBoletim(const std::vector<MovimentoConta>& movimentos, const std::set<WORD>& contas);

// Reconciled: a side with an account whose reconciliation number is 1 or more.
bool LancamentoConciliado(const tagREG_TESOURARIAPS& lancamento);

// `cSituacao` of the request: 1 reconciled entries only, 2 the others only,
// any other value all of them.
bool SituacaoAceita(const tagREG_TESOURARIAPS& lancamento, BYTE situacao);

// The list of account codes of `bsContas`: a decimal code before each line
// feed (what follows the last one is not a code); empty when the text is
// empty or begins with a line feed.
std::vector<LONG> ContasDaLista(const char* texto);
