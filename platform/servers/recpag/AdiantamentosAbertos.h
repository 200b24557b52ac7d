// The advances the receivables/payables server hands out (slots 47 and 48):
// a person's open advances as seen from a title, and the advances a
// settlement used. An advance is a treasury entry of the advance
// transaction; what is open of it is its value less its settlement lines,
// its uses and its reversals. The title an advance is tied to is the
// monthly code the entry names (tagREG_TESOURARIAPS::codigoMensalTitulo).
//
//   ArmazemTesouraria tesouraria(db, empresa);
//   std::vector<tagREG_ADIANTAMENTOSPS> abertos = AdiantamentosAbertos(tesouraria, pessoa, codigoTitulo);
#pragma once

#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

// States of an advance as seen from a title.
inline constexpr BYTE ADIANTAMENTO_LIVRE = 0;
inline constexpr BYTE ADIANTAMENTO_DO_TITULO = 1;
inline constexpr BYTE ADIANTAMENTO_DE_OUTRO_TITULO = 2;

// The monthly code of a key: its number above the low 12 bits, its
// month/year in them.
LONG CodigoMensalDe(WORD mesAno, LONG numero);

// The person's advances with something open, in key order. Tied to the
// title `codigoTitulo` (0: no title), an advance is destined to it with all
// that is open; a free one or one tied to another title with nothing.
std::vector<tagREG_ADIANTAMENTOSPS> AdiantamentosAbertos(const ArmazemTesouraria& tesouraria, LONG pessoa,
                                                         LONG codigoTitulo);

// The advances the settlement used, each with the amount it used and what
// is open of it now.
std::vector<tagREG_ADIANTAMENTOSPS> AdiantamentosDaBaixa(const ArmazemTesouraria& tesouraria, WORD mesAno,
                                                         LONG numeroBaixa);
