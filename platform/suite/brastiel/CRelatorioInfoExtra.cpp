/*
 * Answers FALSE for each field, so AdicionaPorInformacaoExtra returns E_INVALIDARG and adding a
 * detail has no effect.
 */
#include "CRelatorioInfoExtra.h"

#include "win32/HResult.h"

BOOL CRelatorioInfoExtra::IsCampoInformacaoExtra(WORD) const { return FALSE; }

int CRelatorioInfoExtra::AdicionaPorInformacaoExtra(WORD campo, LONG) {
  return IsCampoInformacaoExtra(campo) ? 0 : E_INVALIDARG;
}

void CRelatorioInfoExtra::AdicionaDetalhePorInformacaoExtra(WORD) {}
