// The sample's lookup edit: a bank of a small fixed list, typed by its
// code, named in the companion label, and chosen with F4 from the query
// list.
#pragma once

#include "ferulon/CBaseEditCadastro.h"

class CEditBancoAmostra : public CBaseEditCadastro {
protected:
  HRESULT LePorChave(LONG chave, ItemCadastro& item) override;
  HRESULT LePorCodigo(const CString& codigo, ItemCadastro& item) override;
  HRESULT Lista(std::vector<ItemCadastro>& itens) override;
  void DescreveConsulta(CConsulta& consulta) override;
  const char* MensagemInexistente() const override { return "Banco não cadastrado."; }
  const char* Fonte() const override { return "BancoAmostra"; }
};
