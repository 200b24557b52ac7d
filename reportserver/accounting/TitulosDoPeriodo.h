// The title search of the journal and of the invoices report: the filter,
// the side ("R", "P") and the date letter ("L", "V"), every title up to the
// period's last day, read `porBloco` at a time; a failed server call ends
// the read with its result.
//
// Into the CRecPagTes list, for a report that reads the titles' details
// through it:
//   const HRESULT hr = PercorreTitulosDoPeriodo(m_recPagTes, filtro, u'P', u'L', dataFinal, 4096, [&] {
//     for (LONG i = 0, n = m_recPagTes.GetQuantidadeTitulos(); i < n; ++i) ...
//     return S_OK;
//   });
// Or on the report's own server object, one selection per month of issue
// (FaixasDeEmissao), so the server keeps one month's titles and the
// settlements asked of that same object next are read ahead with them:
//   const HRESULT hr = PercorreTitulosDoPeriodo(*m_pRecPag, filtro, u'R', u'L', dataFinal, 1000,
//                                               [&](std::span<const tagREG_RECPAGPS> titulos) { ... });
#pragma once

#include <functional>
#include <span>

#include "data/CRecPagTes.h"
#include "servers/interfaces/IQVZR_RecPag.h"

HRESULT PercorreTitulosDoPeriodo(CRecPagTes& recPagTes, const REG_FILTRO_RECPAGPS& filtro, char16_t lado,
                                 char16_t letraData, WORD dataFinal, LONG porBloco,
                                 const std::function<HRESULT()>& trata);

HRESULT PercorreTitulosDoPeriodo(IQVZR_RecPag& recPag, const REG_FILTRO_RECPAGPS& filtro, char16_t lado,
                                 char16_t letraData, WORD dataFinal, LONG porBloco,
                                 const std::function<HRESULT(std::span<const tagREG_RECPAGPS>)>& trata);
