// CPedeHistEx: the standard-history edit. The user types the history's
// code; the label shows its template text (where '*' marks a value).
//
//   m_historico.SubclassDlgItem(2117, this);
//   m_historico.Inicializa(empresa, usuario, sessao);
//   LONG codigo = m_historico.GetIndhis();   // 0: none
#pragma once

#include "ferulon/CBaseEditMestre.h"
#include "servers/interfaces/RegistrosHistorico.h"

class CPedeHistEx : public CBaseEditMestre<REG_HISTORICO> {
public:
  // The chosen history's code; 0 when the field holds none.
  LONG GetIndhis();
  bool SetPosicao(LONG historico) { return DefinePosicao(historico); }
  // The chosen history's template text; empty when none.
  CString GetNome() { return CBaseEditCadastro::GetNome(); }
  // Shows the code and checks it against the register at once (no message).
  void SetText(const char* texto) override;

protected:
  ItemCadastro Item(LONG codigo, const REG_HISTORICO& historico) const override;
  LONG CodigoDe(const REG_HISTORICO& historico) const override;
  void DescreveConsulta(CConsulta& consulta) override;
  const char* MensagemInexistente() const override { return "Histórico não cadastrado."; }
  const char* Fonte() const override { return "PedeHistEx"; }
};
