#include "servers/ServidorVencimento.h"

#include "servers/ArmazemMestres.h"
#include "servers/RespostaMestres.h"

ServidorVencimento::ServidorVencimento() : sessao_(SERVIDOR_VENCIMENTO) {}

HRESULT ServidorVencimento::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorVencimento::Le(WORD codigo, tagREG_VENCIMENTOPS* registro)
{
  if (const HRESULT hr = sessao_.Entrada("Le", ArgumentosChamada("codigo", codigo)); hr != S_OK)
    return hr;
  return EntregaRegistro(ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Le<tagREG_VENCIMENTOPS>(codigo), registro);
}
