// LeitorContaGerencial: how the classification data object reads the
// classification text of a management-plan account (the text at offset 14 of
// the plan server's account record), given by the owner of the object.
//
//   class LeitorPlano : public LeitorContaGerencial {
//     HRESULT LeClassificacao(WORD conta, CString& classificacao) const override;
//   };
//   dados.SetLeitorContaGerencial(&leitor);
#pragma once

#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class LeitorContaGerencial {
 public:
  virtual ~LeitorContaGerencial() = default;
  // 0 with the account's classification text, or a failure.
  virtual HRESULT LeClassificacao(WORD conta, CString& classificacao) const = 0;
};
