// Late payment of a title: the days of delay between its due date and a
// payment date, and the interest, fine and discount of the title at that
// date, each rounded to 2 decimals by the interest and percentage functions
// of framework/Juros.h.
//
// The title's rates are integers in ten-thousandths of a percent; a fine or
// discount of the kind 'S' is a fixed amount in hundredths instead
// (framework/UnidadesValor.h). Holidays are not considered.
//
//   SHORT dias = CalculaDiasAtraso(titulo.vencimento, pagamento);
//   CY juros = CalculaJurosTitulo(pagamento, titulo, 'S');
#pragma once

#include "com/OleAuto.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

// Payment minus due date (negative when paid early); 0 when a Saturday due
// date is paid the Sunday or Monday after, or a Sunday one the Monday after.
SHORT CalculaDiasAtraso(WORD vencimento, WORD pagamento);

// Interest of the kind `tipoJuros` (framework/Juros.h) on "Valor Título" at
// "Perc. Juros" per the title's interest period, for the days of delay; 0
// without a due date or when paid on or before it.
CY CalculaJurosTitulo(WORD pagamento, const tagREG_RECPAGPS& titulo, char tipoJuros);
// The fine: 0 without a due date or when paid before "Início Vig. Multa".
CY CalculaMultaTitulo(WORD pagamento, const tagREG_RECPAGPS& titulo);
// The discount: 0 without a due date or when paid after "Validade Desconto".
CY CalculaDescontoTitulo(WORD pagamento, const tagREG_RECPAGPS& titulo);
