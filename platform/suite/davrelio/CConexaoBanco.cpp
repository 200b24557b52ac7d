#include "davrelio/CConexaoBanco.h"

#include <optional>
#include <string>

#include "davrelio/LeituraDoArmazem.h"
#include "servers/contasbancarias/ArmazemContasBancarias.h"

HRESULT CConexaoBanco::Inicializa(const CString& empresa, WORD /*usuario*/, LONG /*sessao*/, const char* /*tipo*/)
{
  m_strEmpresa = empresa;
  m_bInicializada = true;
  return S_OK;
}

HRESULT CConexaoBanco::Le(WORD conta, _REG_BANCO_ps* registro) const
{
  if (registro == nullptr)
    return E_POINTER;
  *registro = _REG_BANCO_ps{};
  if (!m_bInicializada)
    return E_UNEXPECTED;
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const std::optional<ContaBancariaGuardada> lida =
        ArmazemContasBancarias(db, std::string(static_cast<const char*>(m_strEmpresa))).LeConta(conta);
    if (!lida)
      return S_FALSE;
    *registro = lida->registro;
    return S_OK;
  });
}

void CConexaoBanco::Finaliza()
{
  m_strEmpresa.Empty();
  m_bInicializada = false;
}
