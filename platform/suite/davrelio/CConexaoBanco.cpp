/*
 * Reads accounts for the company that Inicializa keeps; that call touches no store, so a store
 * failure shows up only in a read. Le is LeEx with option 0, and LeEx does its lookup inside the
 * callback given to LeNoArmazemConfigurado.
 */
#include "davrelio/CConexaoBanco.h"

#include <optional>
#include <span>
#include <string>

#include "com/MemoriaTarefa.h"
#include "davrelio/LeituraDoArmazem.h"
#include "servers/EntregaBloco.h"
#include "servers/contasbancarias/ArmazemContasBancarias.h"

HRESULT CConexaoBanco::Inicializa(const CString& empresa, WORD /*usuario*/, LONG /*sessao*/, const char* /*tipo*/)
{
  m_strEmpresa = empresa;
  m_bInicializada = true;
  return S_OK;
}

HRESULT CConexaoBanco::Le(WORD conta, _REG_BANCO_ps* registro) const
{
  return LeEx(conta, 0, registro);
}

HRESULT CConexaoBanco::LeEx(WORD conta, LONG opcao, _REG_BANCO_ps* registro) const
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
    // The branches are allocated before the record is filled, so a failed allocation leaves the
    // caller's record zeroed, with no half-filled account in it.
    MemoriaTarefaPtr<WORD> filiais;
    if (opcao == OPCAO_LE_FILIAIS)
      if (const HRESULT hr = AlocaItens(std::span<const WORD>(lida->filiais), filiais); FAILED(hr))
        return hr;
    *registro = lida->registro;
    if (filiais) {
      registro->quantidadeFiliais = static_cast<WORD>(lida->filiais.size());
      // release() ends the smart pointer's ownership; without it the memory would be freed on
      // return while the record still pointed to it.
      registro->filiais.Guarda(filiais.release());
    }
    return S_OK;
  });
}

void CConexaoBanco::Finaliza()
{
  m_strEmpresa.Empty();
  m_bInicializada = false;
}
