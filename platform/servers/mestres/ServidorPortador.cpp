#include "servers/mestres/ServidorPortador.h"

#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"

ServidorPortador::ServidorPortador() : sessao_(SERVIDOR_PORTADOR) {}

HRESULT ServidorPortador::BuscaRegistros(LONG quantidade, REG_PORTADOR* registros)
{
  if (const HRESULT hr = sessao_.Entrada("BuscaRegistros", ArgumentosChamada("quantidade", quantidade)); hr != S_OK)
    return hr;
  return EntregaNoBuffer(ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Lista<REG_PORTADOR>(), quantidade,
                         registros);
}

HRESULT ServidorPortador::BuscaQuantidade(LONG* quantidade)
{
  if (const HRESULT hr = sessao_.Entrada("BuscaQuantidade", ArgumentosChamada()); hr != S_OK)
    return hr;
  if (quantidade == nullptr)
    return E_POINTER;
  *quantidade = ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Conta<REG_PORTADOR>();
  return S_OK;
}

HRESULT ServidorPortador::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorPortador::Le(WORD codigo, REG_PORTADOR* registro)
{
  return LeMestre(sessao_, "Le", ArgumentosChamada("codigo", codigo), codigo, registro);
}
