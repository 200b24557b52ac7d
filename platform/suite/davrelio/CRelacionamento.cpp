#include "davrelio/CRelacionamento.h"

#include "servers/plano/ArmazemPlano.h"

HRESULT CRelacionamento::Inicializa(const CString& empresa)
{
  fatores_.clear();
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return E_DADOS_NAO_CONFIGURADOS;
  const Armazem armazem(caminho);
  if (!armazem.Aberto())
    return armazem.Estado();
  try {
    for (const Relacionamento& relacionamento :
         ArmazemPlano(armazem.Db(), std::string(static_cast<const char*>(empresa))).LeRelacionamentos())
      fatores_[{relacionamento.classificacao, relacionamento.chave}] = relacionamento.fator;
  } catch (const FalhaArmazem& falha) {
    fatores_.clear();
    return falha.Resultado();
  }
  return S_OK;
}

int CRelacionamento::VerificaRelacionamento(const CString& classificacao, WORD chave, WORD /*chave2*/) const
{
  const auto encontrado = fatores_.find({std::string(static_cast<const char*>(classificacao)), chave});
  return encontrado == fatores_.end() ? 0 : encontrado->second;
}

int CRelacionamento::VerificaRelacionamento(const CString& classificacao, WORD chave, WORD chave2,
                                            CStringArray& prefixos) const
{
  prefixos.RemoveAll();
  return VerificaRelacionamento(classificacao, chave, chave2);
}

void CRelacionamento::Finaliza() { fatores_.clear(); }
