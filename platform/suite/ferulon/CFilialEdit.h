// CFilialEdit: the branch edit. The user types the branch's number; the
// label shows its name. The query list and GetSoTemUmaFilialAtiva count
// only the branches active for the session's user (all of the register
// when the user has no list of active branches).
//
//   m_filial.SubclassDlgItem(2116, this);
//   m_filial.Inicializa(empresa, usuario, sessao);
//   m_filial.CriaServidor();
//   m_filial.SetStatic(2302);
//   m_filial.SetPosicaoFilial(1);
#pragma once

#include "ferulon/CBaseEditCadastro.h"

class CFilialEdit : public CBaseEditCadastro {
public:
  // True when the branch register can be read.
  bool CriaServidor();
  // See CBaseEditCadastro::DefinePosicao and LePosicao.
  bool SetPosicaoFilial(WORD filial) { return DefinePosicao(filial); }
  bool GetPosicaoFilial(WORD& filial);
  // True when exactly one branch is active for the user.
  bool GetSoTemUmaFilialAtiva();

protected:
  HRESULT LePorChave(LONG chave, ItemCadastro& item) override;
  HRESULT LePorCodigo(const CString& codigo, ItemCadastro& item) override;
  HRESULT Lista(std::vector<ItemCadastro>& itens) override;
  void DescreveConsulta(CConsulta& consulta) override;
  const char* MensagemInexistente() const override { return "Filial não cadastrada."; }
  const char* Fonte() const override { return "FilialEdit"; }
};
