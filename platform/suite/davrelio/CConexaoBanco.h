// CConexaoBanco: the suite's data connection to the bank and cash accounts:
// the record of one account by its number, read from the servers' store.
//
//   CConexaoBanco bancos;
//   bancos.Inicializa(empresa, usuario, sessao, "C");
//   _REG_BANCO_ps banco{};
//   if (bancos.Le(12, &banco) == S_OK) ... banco.nome ...
//   if (bancos.LeEx(12, CConexaoBanco::OPCAO_LE_FILIAIS, &banco) == S_OK)
//     CoTaskMemFree(banco.filiais.Solta());
#pragma once

#include "mfc/CString.h"
#include "servers/interfaces/RegistrosContasBancarias.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CConexaoBanco {
 public:
  // Keeps the session; the kind of connection names what the caller reads
  // for and changes nothing here. Always 0.
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao, const char* tipo);
  // 0 and the account (no branches in it); S_FALSE and a zeroed record for
  // a number without an account; a zeroed record and the failure of the
  // store (E_UNEXPECTED before Inicializa).
  HRESULT Le(WORD conta, _REG_BANCO_ps* registro) const;
  // As Le; option OPCAO_LE_FILIAIS also hands out the branches the account
  // serves, as task memory in the record (the caller frees it).
  static constexpr LONG OPCAO_LE_FILIAIS = 8;
  HRESULT LeEx(WORD conta, LONG opcao, _REG_BANCO_ps* registro) const;
  void Finaliza();

 private:
  CString m_strEmpresa;
  bool m_bInicializada = false;
};
