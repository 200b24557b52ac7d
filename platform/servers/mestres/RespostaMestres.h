// What the master-data servers share: their Inicializa (the store opened
// for the company), a single record handed to the caller (S_FALSE and a
// zeroed record when there is none), and a list copied into the caller's
// buffer of a given count.
//
//   HRESULT ServidorPortador::Le(WORD codigo, REG_PORTADOR* registro)
//   {
//     return LeMestre(sessao_, "Le", ArgumentosChamada("codigo", codigo), codigo, registro);
//   }
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/OleAuto.h"
#include "servers/mestres/ArmazemMestres.h"
#include "servers/EntregaRegistros.h"
#include "servers/interfaces/RegistrosSessao.h"
#include "servers/SessaoServidor.h"
#include "win32/HResult.h"

// The session's Inicializa for a company given as an automation string.
HRESULT InicializaMestres(SessaoServidor& sessao, BSTR empresa, std::string argumentos);
// The same for a company given as CP1252 text.
HRESULT InicializaMestres(SessaoServidor& sessao, std::string_view empresa, std::string argumentos);
// The same from the 38-byte session record.
HRESULT InicializaMestres(SessaoServidor& sessao, const REG_SESSAO_PS& registro);

template <class Registro>
HRESULT EntregaRegistro(const std::optional<Registro>& lido, Registro* destino)
{
  if (destino == nullptr)
    return E_POINTER;
  *destino = lido.value_or(Registro{});
  return lido ? S_OK : S_FALSE;
}

// One record of the store for the call `metodo`: the call's entry check
// first (fault injection, call log, session), then EntregaRegistro.
template <class Registro, class Codigo>
HRESULT LeMestre(const SessaoServidor& sessao, std::string_view metodo, std::string argumentos, Codigo codigo,
                 Registro* destino)
{
  return sessao.Atende(metodo, std::move(argumentos), [&]() -> HRESULT {
    return EntregaRegistro(ArmazemMestres(sessao.Db(), sessao.Empresa()).Le<Registro>(codigo), destino);
  });
}

// The first `quantidade` records into the caller's buffer, the rest of the
// buffer zeroed when fewer were read. A negative count is refused.
template <class Registro, class Quantidade>
HRESULT EntregaNoBuffer(std::vector<Registro> lidos, Quantidade quantidade, Registro* destino)
{
  if (std::cmp_less(quantidade, 0))
    return E_INVALIDARG;
  if (quantidade == 0)
    return S_OK;
  if (destino == nullptr)
    return E_POINTER;
  CopiaParaBuffer(std::span<Registro>(lidos), std::span<Registro>(destino, static_cast<std::size_t>(quantidade)));
  return S_OK;
}
