// CConexaoHistorico: the suite's data connection to the standard histories:
// one history by its code, read through the histories server.
//
//   CConexaoHistorico historicos;
//   historicos.Inicializa(empresa, usuario, sessao);
//   REG_HISTORICO historico{};
//   HRESULT hr = historicos.Le(12, &historico);   // negative: failure; positive: no such history
//   historicos.Finaliza();
#pragma once

#include "davrelio/ServidorConexao.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CConexaoHistorico {
 public:
  // Creates and initialises the server; its failure.
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao);
  // S_OK and the history; S_FALSE and a zeroed record for an unknown code;
  // a zeroed record and the failure (E_UNEXPECTED before Inicializa).
  HRESULT Le(LONG codigo, REG_HISTORICO* registro) const;
  void Finaliza() { m_servidor.Libera(); }

 private:
  ServidorConexao<IQVHistoricos> m_servidor;
};
