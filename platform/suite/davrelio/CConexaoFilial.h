// CConexaoFilial: the suite's data connection to the branches: the record
// of one branch by its code, read from the servers' store.
//
//   CConexaoFilial filiais;
//   filiais.Inicializa(empresa, usuario, sessao);
//   REG_FILIAL filial{};
//   if (filiais.Le(2, &filial) == S_OK && filial.temMensagemFechamento == 1) ...
//   filiais.Finaliza();
#pragma once

#include "mfc/CString.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CConexaoFilial {
 public:
  // Keeps the session; always 0.
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao);
  // 0 and the branch; S_FALSE and a zeroed record for a code without a
  // branch; a zeroed record and the failure of the store (E_UNEXPECTED before
  // Inicializa).
  HRESULT Le(WORD filial, REG_FILIAL* registro) const;
  void Finaliza();

 private:
  CString m_strEmpresa;
  bool m_bInicializada = false;
};
