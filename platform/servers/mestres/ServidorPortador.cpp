/*
 * Serves the portador records of the session's company, one by code or all of them into a buffer
 * the caller allocates. Inicializa comes first, then BuscaQuantidade to size the buffer and
 * BuscaRegistros to fill it.
 */
#include "servers/mestres/ServidorPortador.h"

#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"

ServidorPortador::ServidorPortador() : sessao_(SERVIDOR_PORTADOR) {}

HRESULT ServidorPortador::BuscaRegistros(LONG quantidade, REG_PORTADOR* registros)
{
  return sessao_.Atende("BuscaRegistros", ArgumentosChamada("quantidade", quantidade), [&]() -> HRESULT {
    // The list is read anew, so it can differ from an earlier count; quantidade goes along as the
    // limit the caller gave for the buffer.
    return EntregaNoBuffer(ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Lista<REG_PORTADOR>(), quantidade,
                           registros);
  });
}

HRESULT ServidorPortador::BuscaQuantidade(LONG* quantidade)
{
  return sessao_.Atende("BuscaQuantidade", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    *quantidade = ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Conta<REG_PORTADOR>();
    return S_OK;
  });
}

HRESULT ServidorPortador::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorPortador::Le(WORD codigo, REG_PORTADOR* registro)
{
  return LeMestre(sessao_, "Le", ArgumentosChamada("codigo", codigo), codigo, registro);
}
