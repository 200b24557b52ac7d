// FiltroLancamentosTesouraria: the treasury server's entry filter that the
// statement and movement reports hand to the bank-balance data object: the
// request's period, the date it applies to, the payment form, the forecast
// selection and the history selection.
//
//   const REG_FILTRO_TESOURARIA filtro = FiltroLancamentosDoPedido(m_regVEDROLPS);
#pragma once

#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosTesouraria.h"

// The request's period, the date it applies to and the payment form.
REG_FILTRO_TESOURARIA FiltroDoPeriodo(const REG_VEDROLPS& pedido);

// The period's filter with the request's forecast selection, and
// `cIncluirHistorico` 0 puts the history code at bytes 60-61 and the
// `bsTipoTitulo` handle at 90-93; 1 puts them at 62-63 and 94-97; any other
// value sets neither.
REG_FILTRO_TESOURARIA FiltroLancamentosDoPedido(const REG_VEDROLPS& pedido);

// The entry date the request's `cTipoPeriodo` names: 'D' availability,
// 'E' entry, 'V' due date; nothing for any other letter.
bool DataDoPeriodo(const tagREG_TESOURARIAPS& lancamento, BYTE tipoPeriodo, WORD& data);

// Whether the entry's date of `tipoPeriodo` lies in [inicio, fim]; 0 leaves
// that side open and a letter that names no date passes every entry.
bool DentroDoPeriodo(const tagREG_TESOURARIAPS& lancamento, BYTE tipoPeriodo, WORD inicio, WORD fim);
