// The title search of the journal and of the invoices report: the filter,
// the side ("R", "P") and the date letter ("L", "V"), every title up to the
// period's last day, read `porBloco` at a time into the CRecPagTes list; a
// failed server call ends the read with its result.
//
//   const HRESULT hr = PercorreTitulosDoPeriodo(m_recPagTes, filtro, u'P', u'L', dataFinal, 4096, [&] {
//     for (LONG i = 0, n = m_recPagTes.GetQuantidadeTitulos(); i < n; ++i) ...
//     return S_OK;
//   });
#pragma once

#include <functional>

#include "data/CRecPagTes.h"

HRESULT PercorreTitulosDoPeriodo(CRecPagTes& recPagTes, const REG_FILTRO_RECPAGPS& filtro, char16_t lado,
                                 char16_t letraData, WORD dataFinal, LONG porBloco,
                                 const std::function<HRESULT()>& trata);
