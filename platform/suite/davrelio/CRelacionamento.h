// CRelacionamento: the account relationships of the suite's connection
// library. For an account's classification text and a relationship key (a
// branch) it answers the relationship factor n: how many times the account's
// amount must be apportioned over the management plan (0: no relationship).
//
// Inicializa loads the company's relationships from the servers' store (the
// `relacionamento` table that FixtureCadastro and the demo generator write):
// one factor per (classification, key); the second key is carried and not
// looked at. A pair that is not there has factor 0.
//
//   CRelacionamento relacionamento;
//   if (relacionamento.Inicializa("EMPRESA") != 0) return;
//   const int n = relacionamento.VerificaRelacionamento("1.1.01", filial, data);
//   relacionamento.Finaliza();
#pragma once

#include <map>
#include <string>
#include <utility>

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "servers/SessaoServidor.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CRelacionamento {
 public:
  // 0, or the failure of opening the store (E_DADOS_NAO_CONFIGURADOS when
  // TRAVESSOL_DADOS is not set).
  HRESULT Inicializa(const CString& empresa);
  // The factor; 0 before Inicializa and for a pair without relationship.
  int VerificaRelacionamento(const CString& classificacao, WORD chave, WORD chave2) const;
  // The same; `prefixos` is emptied (the stand-in keeps no management
  // prefixes).
  int VerificaRelacionamento(const CString& classificacao, WORD chave, WORD chave2, CStringArray& prefixos) const;
  // Forgets the loaded relationships.
  void Finaliza();

 private:
  std::map<std::pair<std::string, WORD>, int> fatores_;
};
