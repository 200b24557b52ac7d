#include "servers/ServidorHistoricos.h"

#include "servers/ArmazemMestres.h"
#include "servers/RespostaMestres.h"

ServidorHistoricos::ServidorHistoricos() : sessao_(SERVIDOR_HISTORICOS) {}

HRESULT ServidorHistoricos::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorHistoricos::Le(LONG historico, REG_HISTORICO* registro)
{
  if (const HRESULT hr = sessao_.Entrada("Le", ArgumentosChamada("historico", historico)); hr != S_OK)
    return hr;
  return EntregaRegistro(ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Le<REG_HISTORICO>(historico), registro);
}
