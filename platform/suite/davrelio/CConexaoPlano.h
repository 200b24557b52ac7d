// CConexaoPlano: the suite's data connection to a chart of accounts (plan
// 'C' accounting, 'G' management): one account by its number, read through
// the plan server.
//
//   CConexaoPlano plano;
//   plano.Inicializa(empresa, usuario, sessao, 'C', '0', '0');
//   _RegContaPS conta{};
//   HRESULT hr = plano.Le(310, &conta);   // negative: failure; positive: no such account
//   plano.Finaliza();
#pragma once

#include "davrelio/ServidorConexao.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CConexaoPlano {
 public:
  // Creates and initialises the server for the plan; its failure. The two
  // further characters are taken for the callers and not used.
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao, char plano, char, char);
  // S_OK and the account; S_FALSE and a zeroed record for an unknown one;
  // a zeroed record and the failure (E_UNEXPECTED before Inicializa).
  HRESULT Le(LONG conta, _RegContaPS* registro) const;
  void Finaliza() { m_servidor.Libera(); }

 private:
  ServidorConexao<IQVPQ_Plano> m_servidor;
};
