/*
 * Answers portfolio queries by building a short-lived ArmazemMestres for the session's company
 * inside each call. Every query runs within the session's Atende, directly or through LeMestre,
 * and Inicializa comes first because it gives the session its company.
 */
#include "servers/mestres/ServidorCobranca.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "servers/ArgumentosServidor.h"
#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"

ServidorCobranca::ServidorCobranca() : sessao_(SERVIDOR_COBRANCA) {}

HRESULT ServidorCobranca::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorCobranca::BuscaQuantidade(WORD* quantidade)
{
  return sessao_.Atende("BuscaQuantidade", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    *quantidade = 0;
    const LONG carteiras = ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Conta<REG_CARTEIRA_COBRANCA>();
    // A count of 65,535 still fits; 65,536 would wrap to 0 in the cast, so it is refused and the
    // output stays 0.
    if (carteiras > std::numeric_limits<WORD>::max())
      return E_CARTEIRAS_DEMAIS;
    *quantidade = static_cast<WORD>(carteiras);
    return S_OK;
  });
}

HRESULT ServidorCobranca::BuscaRegistros(WORD quantidade, REG_CARTEIRA_COBRANCA* registros)
{
  return sessao_.Atende("BuscaRegistros", ArgumentosChamada("quantidade", quantidade), [&]() -> HRESULT {
    // The list is read afresh in code order. Asking for 5 when 3 exist fills three records and
    // zeroes two; asking for 2 gives the first two.
    return EntregaNoBuffer(ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Lista<REG_CARTEIRA_COBRANCA>(), quantidade,
                           registros);
  });
}

HRESULT ServidorCobranca::LeSigla(BSTR sigla, LONG zero, WORD* codigo, REG_CARTEIRA_COBRANCA* registro)
{
  return sessao_.Atende("LeSigla", ArgumentosChamada("zero", zero), [&]() -> HRESULT {
    // Both pointers are checked before either is written.
    if (codigo == nullptr || registro == nullptr)
      return E_POINTER;
    const std::string texto = TextoCp1252(sigla);
    // Empty text skips the search, since it would otherwise match a portfolio stored with the
    // default empty key.
    const std::optional<std::pair<LONG, REG_CARTEIRA_COBRANCA>> lida =
        texto.empty() ? std::nullopt
                      : ArmazemMestres(sessao_.Db(), sessao_.Empresa()).LePorChave<REG_CARTEIRA_COBRANCA>(texto);
    *codigo = lida ? static_cast<WORD>(lida->first) : 0;
    return EntregaRegistro(lida ? std::optional(lida->second) : std::nullopt, registro);
  });
}

HRESULT ServidorCobranca::Le(WORD codigo, REG_CARTEIRA_COBRANCA* registro)
{
  return LeMestre(sessao_, "Le", ArgumentosChamada("codigo", codigo), codigo, registro);
}
