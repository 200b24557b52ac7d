// Readers of the lists the report reads once: bearers, collection kinds,
// payment forms and documents; and the due-date rules.
#include "reportserver/core/CRelatorioBase.h"

#include <algorithm>
#include <cstring>

#include "framework/CTimer.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// The record of a list whose first 16 bits are `codigo`; null when absent.
template <class Registro>
const Registro* ProcuraPorCodigo(const std::vector<Registro>& lista, WORD codigo)
{
  const auto achado = std::find_if(lista.begin(), lista.end(), [codigo](const Registro& registro) {
    WORD primeiro = 0;
    // Copying the first two bytes works whatever the code field is called, provided the code stays
    // the first member of the record.
    std::memcpy(&primeiro, &registro, sizeof primeiro);
    return primeiro == codigo;
  });
  // The pointer aims into the vector itself, so it goes stale once the list is read again.
  return achado == lista.end() ? nullptr : &*achado;
}

}  // namespace

CString CRelatorioBase::GetNomePortador(WORD portador)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetNomePortador");
  REG_PORTADOR registro{};
  GetDadosPortador(portador, &registro);
  return TextoCampo(registro.nome);
}

// An unknown code and a failed load look the same to the caller: a zeroed record, with no status
// returned.
void CRelatorioBase::GetDadosPortador(WORD portador, REG_PORTADOR* registro)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetDadosPortador");
  *registro = REG_PORTADOR{};
  if (FAILED(PonteiroPortador()))
    return;
  const auto achado = std::find_if(m_portadores.begin(), m_portadores.end(), [portador](const REG_PORTADOR& item) {
    const WORD codigo = item.codigo;
    return codigo == portador;
  });
  if (achado != m_portadores.end())
    *registro = *achado;
}

// The output record is written only on TRUE, so callers initialise it first, as GetNomeCobranca
// does.
BOOL CRelatorioBase::GetDadosCobranca(WORD cobranca, _REG_DOCUMENTOPS* registro)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetDadosCobranca");
  if (FAILED(PonteiroCobranca()))
    return FALSE;
  // The map holds positions in m_cobrancas. PonteiroCobranca fills both together, so it has to
  // succeed before this lookup.
  const auto achado = m_mapCobrancas.find(cobranca);
  if (achado == m_mapCobrancas.end())
    return FALSE;
  *registro = m_cobrancas[achado->second];
  return TRUE;
}

CString CRelatorioBase::GetNomeCobranca(WORD cobranca)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetNomeCobranca");
  _REG_DOCUMENTOPS registro{};
  if (!GetDadosCobranca(cobranca, &registro))
    return CString();
  return TextoCampo(registro.nome);
}

// Payment forms have no map, so the list is walked on each call. A failed load and an unknown code
// both give an empty text.
CString CRelatorioBase::GetNomePagamento(WORD pagamento)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetNomePagamento");
  if (FAILED(PonteiroPagamento()))
    return CString();
  const _REG_DOCUMENTOPS* registro = ProcuraPorCodigo(m_pagamentos, pagamento);
  return registro == nullptr ? CString() : TextoCampo(registro->nome);
}

void CRelatorioBase::GetDadosDocumento(WORD documento, tagREG_CADDOCPS* registro)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetDadosDocumento");
  *registro = tagREG_CADDOCPS{};
  if (FAILED(PonteiroDocumento()))
    return;
  if (const tagREG_CADDOCPS* achado = ProcuraPorCodigo(m_documentos, documento))
    *registro = *achado;
}

CString CRelatorioBase::GetNomeDocumento(WORD documento)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetNomeDocumento");
  tagREG_CADDOCPS registro{};
  GetDadosDocumento(documento, &registro);
  return TextoCampo(registro.nome);
}

// Due-date rules are not kept in a list here: each call asks the server for the one record.
CString CRelatorioBase::GetNomeVencimento(BYTE vencimento)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::GetNomeVencimento");
  if (FAILED(PonteiroVencimento()))
    return CString();
  tagREG_VENCIMENTOPS registro{};
  // Only failure codes stop here. After a success code that filled nothing, the name is taken from
  // the zeroed record.
  if (FAILED(m_pVencimento->Le(vencimento, &registro)))
    return CString();
  return TextoCampo(registro.nome);
}
