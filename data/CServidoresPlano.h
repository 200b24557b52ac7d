// CServidoresPlano: the account-relationship check of an accounting
// classification. It holds two plan-of-accounts servers (the accounting
// plan and the management plan) and answers whether the classification's
// accounting lines add up to the total, whether any line uses a totalling
// account ('T'), and whether the management apportionment of each
// accounting line matches the relationship factor of its account
// (CRelacionamento). The servers are initialised with the session given at
// construction (user 1 and session 1 when none is given).
//
//   CServidoresPlano plano(usuario, sessao);
//   HRESULT hr = plano.VerificaRelacionamento(&classificacao, "EMPRESA", false, filial, 0, total);
//   if (hr == RELACIONAMENTO_RATEIO_INCORRETO) ...
#pragma once

#include "data/CContaFin.h"
#include "framework/CPonteiroPlano.h"
#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Positive results of VerificaRelacionamento.
constexpr HRESULT RELACIONAMENTO_CONTA_TOTALIZADORA = 0x400AC;  // a line uses an account of type 'T'
constexpr HRESULT RELACIONAMENTO_RATEIO_INCORRETO = 0x400D2;    // management lines do not match the factor
constexpr HRESULT RELACIONAMENTO_TOTAL_DIFERENTE = 0x400D3;     // accounting lines do not add up to the total

class CServidoresPlano {
 public:
  explicit CServidoresPlano(WORD usuario = 1, LONG sessao = 1);
  ~CServidoresPlano();
  CServidoresPlano(const CServidoresPlano&) = delete;
  CServidoresPlano& operator=(const CServidoresPlano&) = delete;

  // Releases both servers.
  void Libera();
  HRESULT CriaPlanoContabil();
  HRESULT CriaPlanoGerencial();

  // 0 when the classification passes or has no accounting lines; one of the
  // RELACIONAMENTO_* results; or the failure of a server (both released).
  // With `parcial`, an account of factor n >= 2 may be apportioned n - 1
  // times over its amount.
  HRESULT VerificaRelacionamento(const CContaFin* classificacao, const char* empresa, bool parcial,
                                 WORD chavePadrao, WORD segundaChave, LONGLONG total);

 private:
  HRESULT CriaPlano(CPonteiroPlano& plano, char tipo);
  // Reads the account once; a failure releases both servers.
  HRESULT LeConta(CPonteiroPlano& plano, WORD numero, _RegContaPS* conta);

  LONG m_sessao;
  WORD m_usuario;
  CString m_empresa;
  CPonteiroPlano m_planoContabil;
  CPonteiroPlano m_planoGerencial;
};
