/*
 * Keeps the entries of the last count by key, with the data version that tells whether they may
 * still answer.
 */
#include "servers/tesouraria/LancamentosContados.h"

#include "servers/tesouraria/ArmazemTesouraria.h"

void LancamentosContados::Guarda(SessaoServidor::VersaoDados versao, const std::vector<tagREG_TESOURARIAPS>& lidos)
{
  Esquece();
  if (lidos.size() > MAXIMO)
    return;
  for (const tagREG_TESOURARIAPS& lido : lidos)
    lidos_.emplace(ChaveDe(ChaveDoLancamento(lido)), lido);
  // Set last, so an oversized or half-made copy has no version and Atuais answers false.
  versao_ = versao;
}

void LancamentosContados::Esquece()
{
  versao_.reset();
  lidos_.clear();
}

bool LancamentosContados::Atuais(const SessaoServidor& sessao) const
{
  return versao_ && sessao.Versao() == *versao_;
}

const tagREG_TESOURARIAPS* LancamentosContados::Le(REG_PONTEIRO_PS chave) const
{
  const auto achado = lidos_.find(ChaveDe(chave));
  return achado != lidos_.end() ? &achado->second : nullptr;
}
