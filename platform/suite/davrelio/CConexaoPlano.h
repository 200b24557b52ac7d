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
// CConexaoPlano: the suite's data connection to a chart of accounts: the
// plan server of one kind ('C' accounting, 'G' management) created and
// initialised for the session, lent to the caller through GetInterface.
//   if (plano.Inicializa(empresa, usuario, sessao, 'C', '0', '0') == S_OK)
//     plano.GetInterface()->BuscaListaContas(2, tipos, &lista);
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
  CConexaoPlano() = default;
  ~CConexaoPlano();
  CConexaoPlano(const CConexaoPlano&) = delete;
  CConexaoPlano& operator=(const CConexaoPlano&) = delete;
  // Creates the plan server and initialises it with the session and the
  // plan's kind; the two options are carried for the suite and change
  // nothing here. 0, or the failure of the creation or initialisation
  // (the connection then holds no server).
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao, char tipo, char opcao1, char opcao2);
  // The server, still the connection's; null without a successful
  // Inicializa.
  IQVPQ_Plano* GetInterface() const { return m_pPlano; }
  void Finaliza();
  IQVPQ_Plano* m_pPlano = nullptr;
};
