// CConexaoPlano: the suite's data connection to a chart of accounts: the
// plan server of one kind ('C' accounting, 'G' management) created and
// initialised for the session, lent to the caller through GetInterface.
//
//   CConexaoPlano plano;
//   if (plano.Inicializa(empresa, usuario, sessao, 'C', '0', '0') == S_OK)
//     plano.GetInterface()->BuscaListaContas(2, tipos, &lista);
#pragma once

#include "mfc/CString.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CConexaoPlano {
 public:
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

 private:
  IQVPQ_Plano* m_pPlano = nullptr;
};
