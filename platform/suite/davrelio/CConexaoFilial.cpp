/*
 * Looks up a branch for the company kept by Inicializa, which itself reads nothing from the store.
 * Le zeroes the record before any other check, so unless the pointer is null the caller never
 * keeps old data.
 */
#include "davrelio/CConexaoFilial.h"

#include <optional>
#include <string>

#include "servers/filial/ArmazemFilial.h"
#include "davrelio/LeituraDoArmazem.h"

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
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const std::optional<REG_FILIAL> lida = ArmazemFilial(db, std::string(static_cast<const char*>(m_strEmpresa))).LeFilial(filial);
    // An unknown code is a positive answer, so callers must compare with S_OK; SUCCEEDED would
    // accept the zeroed record too.
    if (!lida)
      return S_FALSE;
    *registro = *lida;
    return S_OK;
  });
}

void CConexaoFilial::Finaliza()
{
  m_strEmpresa.Empty();
  m_bInicializada = false;
}
