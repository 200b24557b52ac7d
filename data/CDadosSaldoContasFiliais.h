// LeitorFiliaisAtivas: how the bank-balance data object learns the branches
// enabled for its user, given by its owner (the core data object's reader
// of the user server).
//
//   class LeitorUsuario : public LeitorFiliaisAtivas {
//     HRESULT LeFiliaisAtivas(FILIAIS_ATIVAS& filiais) const override;
//   };
//   dados.SetLeitorFiliais(&leitor);
#pragma once

#include "data/CDadosSaldoContasRegistros.h"
#include "win32/HResult.h"

class LeitorFiliaisAtivas {
 public:
  virtual ~LeitorFiliaisAtivas() = default;
  // 0 with the flags of the user's branches, or a failure.
  virtual HRESULT LeFiliaisAtivas(FILIAIS_ATIVAS& filiais) const = 0;
};
