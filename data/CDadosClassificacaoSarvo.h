// LeitorContaGerencialSarvo: the classification texts of management-plan
// accounts read through a core data object (LeContaGerencial, cached per
// account), for CDadosClassificacao.
//
//   CDadosSarvo dados;
//   dados.Inicializa("EMP01", usuario, sessao);
//   const LeitorContaGerencialSarvo leitor(dados);
//   classificacao.SetLeitorContaGerencial(&leitor);
#pragma once

#include "data/CDadosSarvo.h"
#include "data/LeitorContaGerencial.h"

class LeitorContaGerencialSarvo final : public LeitorContaGerencial {
 public:
  explicit LeitorContaGerencialSarvo(CDadosSarvo& dados) : m_dados(&dados) {}
  // The text at offset 14 of the account; empty unless 0 is answered.
  HRESULT LeClassificacao(WORD conta, CString& classificacao) const override;

 private:
  CDadosSarvo* m_dados;
};
