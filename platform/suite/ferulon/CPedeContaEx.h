// CPedeContaEx: the account edit, over the chart of accounts ('C') or the
// management plan ('G'). The user types the account's key text (or its
// classification); the label shows its name. Which accounts the field takes
// is set by the host:
// - SetCaracteristica: a mask of the account's flags (bit i for the flag at
//   offset 164 + i, e.g. 68 customers, 136 suppliers); an account passes
//   when any of those flags is 'S' (0: every account);
// - SetTipoConta: the type letters taken ("AS"); without it only analytic
//   accounts, unless SetExigirContaAnalitica(false) takes every type.
// An account outside these is "not valid" like an unknown one.
//
//   m_conta.Inicializa(empresa, usuario, sessao, 'C');
//   m_conta.SetCaracteristica(68);
//   m_conta.SetTipoConta("AS");
//   m_conta.SetStatic(2190);
//   LONG numero = 0;
//   if (m_conta.GetPosicao(numero)) ... m_conta.GetConta().nome ...
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ferulon/CBaseEditCadastro.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosPlano.h"

class CPedeContaEx : public CBaseEditCadastro {
public:
  CPedeContaEx();
  ~CPedeContaEx() override;

  bool Inicializa(const char* empresa, WORD usuario, LONG sessao, char plano);
  // The chart of accounts.
  bool Inicializa(const char* empresa, WORD usuario, LONG sessao) override;
  void Finaliza() override;

  void SetCaracteristica(DWORD caracteristica) { m_caracteristica = caracteristica; }
  void SetTipoConta(const char* tipos) { m_tipos = tipos != nullptr ? tipos : ""; }
  void SetExigirContaAnalitica(bool exigir) { m_exigirAnalitica = exigir; }

  // See CBaseEditCadastro::DefinePosicao and LePosicao (the account number).
  bool SetPosicao(LONG conta) { return DefinePosicao(conta); }
  bool GetPosicao(LONG& conta) { return LePosicao(conta); }
  // The chosen account; a zeroed record when none.
  _RegContaPS GetConta();
  // Its type letter ("A", "S", "T", "G"); empty when none.
  CString GetTipo();
  // Its number; 0 when none.
  LONG GetIndcon();
  // The customer/supplier of the chosen account of the chart of accounts,
  // read through the suite's CFRT connection; a zeroed record when there is
  // none, it cannot be read, or the edit is over the management plan.
  QVCFRT GetDadosCadastrais();
  // The accounts under the chosen one (by classification), in number order.
  std::vector<_RegContaPS> GetArraySubordinadas();
  // The plan's server, made and initialised with the session on first use
  // and kept by the edit (the caller does not release it); null on failure.
  IQVPQ_Plano* GetPlano();

protected:
  HRESULT LePorChave(LONG chave, ItemCadastro& item) override;
  HRESULT LePorCodigo(const CString& codigo, ItemCadastro& item) override;
  HRESULT Lista(std::vector<ItemCadastro>& itens) override;
  void DescreveConsulta(CConsulta& consulta) override;
  const char* MensagemInexistente() const override { return "Conta inválida."; }
  const char* Fonte() const override { return "PedeContaEx"; }

private:
  struct LiberaPlano {
    void operator()(IQVPQ_Plano* plano) const { plano->Release(); }
  };

  bool Aceita(const _RegContaPS& conta) const;
  // S_OK and the account of the number (accepted or not), S_FALSE, or the
  // read's failure.
  HRESULT LeRegistro(LONG numero, _RegContaPS& conta) const;

  char m_plano = PLANO_CONTABIL;
  DWORD m_caracteristica = 0;
  std::string m_tipos;
  bool m_exigirAnalitica = true;
  std::unique_ptr<IQVPQ_Plano, LiberaPlano> m_servidorPlano;
};
