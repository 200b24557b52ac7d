// The names of a title's or an entry's codes as the register servers give
// them, read through the data object (each read once per context).
//
//   NomesSarvo nomes(dados);
//   CString filial = nomes.Nome(Exibicao::Filial, 2);   // "" when unknown
#pragma once

#include "data/CDadosSarvo.h"
#include "ui/titles/ComparacaoAlteracao.h"

class NomesSarvo : public NomesCodigos {
public:
  explicit NomesSarvo(CDadosSarvo& dados) : m_dados(dados) {}
  CString Nome(Exibicao tipo, LONG codigo) override;

private:
  CDadosSarvo& m_dados;
};
