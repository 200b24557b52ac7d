// CConexaoPlano: the suite's data connection to a chart of accounts (plan
// 'C' accounting, 'G' management): the plan server created and initialised
// for the session; one account read by its number, or the server lent to
// the caller for its other reads.
//
//   CConexaoPlano plano;
//   plano.Inicializa(empresa, usuario, sessao, 'C', '0', '0');
//   _RegContaPS conta{};
//   HRESULT hr = plano.Le(310, &conta);   // negative: failure; positive: no such account
//   plano.GetInterface()->BuscaListaContas(2, tipos, &lista);
#pragma once

#include "davrelio/ServidorConexao.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CConexaoPlano {
 public:
  // Creates and initialises the server for the plan; its failure (the
  // connection then holds no server). The two further characters are taken
  // for the callers and change nothing here.
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao, char plano, char, char);
  // S_OK and the account; S_FALSE and a zeroed record for an unknown one;
  // a zeroed record and the failure (E_UNEXPECTED before Inicializa).
  HRESULT Le(LONG conta, _RegContaPS* registro) const;
  // The server, still the connection's; null without a successful Inicializa.
  IQVPQ_Plano* GetInterface() const { return m_servidor.Existe() ? m_servidor.operator->() : nullptr; }
  void Finaliza() { m_servidor.Libera(); }

 private:
  ServidorConexao<IQVPQ_Plano> m_servidor;
};
