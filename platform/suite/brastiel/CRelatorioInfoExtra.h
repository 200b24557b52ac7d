// CRelatorioInfoExtra: the report builder's companion for "extra
// information" fields, values the builder would look up itself by a key.
// No field is an extra-information field here, so reports add every field
// themselves; asking the companion to add one is refused (non-zero).
//
//   CRelatorioInfoExtra* extra = montador.GetRelatorioInfoExtras();
//   extra->SetProcesso(0);                       // receivables
//   if (extra->IsCampoInformacaoExtra(campo)) ...
#pragma once

#include "win32/WinTypes.h"

class CRelatorioInfoExtra {
 public:
  // 0 receivables, 1 payables, 2 treasury entries.
  void SetProcesso(int processo) { processo_ = processo; }
  int GetProcesso() const { return processo_; }

  BOOL IsCampoInformacaoExtra(WORD campo) const;
  // Non-zero: the field is not an extra-information field.
  int AdicionaPorInformacaoExtra(WORD campo, LONG chave);
  void AdicionaDetalhePorInformacaoExtra(WORD campo);

 private:
  int processo_ = 0;
};
