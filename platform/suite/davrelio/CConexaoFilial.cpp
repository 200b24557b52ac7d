#include "davrelio/CConexaoFilial.h"

#include <optional>
#include <string>

#include "servers/filial/ArmazemFilial.h"
#include "servers/store/Armazem.h"
#include "servers/store/FalhaArmazem.h"

HRESULT CConexaoFilial::Inicializa(const CString& empresa, WORD /*usuario*/, LONG /*sessao*/)
{
  m_strEmpresa = empresa;
  m_bInicializada = true;
  return S_OK;
}

HRESULT CConexaoFilial::Le(WORD filial, REG_FILIAL* registro) const
{
  if (registro == nullptr)
    return E_POINTER;
  *registro = REG_FILIAL{};
  if (!m_bInicializada)
    return E_UNEXPECTED;
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return E_DADOS_NAO_CONFIGURADOS;
  const Armazem armazem(caminho);
  if (!armazem.Aberto())
    return armazem.Estado();
  try {
    const std::optional<REG_FILIAL> lida =
        ArmazemFilial(armazem.Db(), std::string(static_cast<const char*>(m_strEmpresa))).LeFilial(filial);
    if (!lida)
      return S_FALSE;
    *registro = *lida;
  } catch (const FalhaArmazem& falha) {
    return falha.Resultado();
  }
  return S_OK;
}

void CConexaoFilial::Finaliza()
{
  m_strEmpresa.Empty();
  m_bInicializada = false;
}
