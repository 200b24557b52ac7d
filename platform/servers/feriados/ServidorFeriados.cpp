#include "servers/feriados/ServidorFeriados.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "servers/ArgumentosServidor.h"
#include "servers/feriados/ArmazemFeriados.h"

namespace {

// Copies items [primeiro, primeiro + quantidade) of the list into the
// caller's buffer; E_INVALIDARG for a range outside the list.
template <class Registro>
HRESULT CopiaFaixa(const std::vector<Registro>& lista, LONG primeiro, LONG quantidade, Registro* destino)
{
  if (primeiro < 0 || quantidade < 0 || static_cast<std::size_t>(primeiro) + quantidade > lista.size())
    return E_INVALIDARG;
  if (quantidade > 0 && destino == nullptr)
    return E_POINTER;
  std::copy_n(lista.begin() + primeiro, quantidade, destino);
  return S_OK;
}

}  // namespace

ServidorFeriados::ServidorFeriados() : sessao_(SERVIDOR_FERIADOS, ModoArmazem::Gravacao) {}

HRESULT ServidorFeriados::Inicializa(BSTR servidor)
{
  calendario_.reset();
  return sessao_.Inicializa(servidor, ArgumentosChamada());
}

HRESULT ServidorFeriados::SelecionaCalendario(LONG codigo)
{
  return sessao_.Atende("SelecionaCalendario", ArgumentosChamada("codigo", codigo), [&]() -> HRESULT {
    calendario_.reset();
    if (!ArmazemFeriados(sessao_.Db(), sessao_.Empresa()).ExisteCalendario(codigo))
      return S_FALSE;
    calendario_ = codigo;
    return S_OK;
  });
}

HRESULT ServidorFeriados::BuscaQuantidade(LONG* quantidade)
{
  return sessao_.Atende("BuscaQuantidade", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    if (!calendario_)
      return E_UNEXPECTED;
    *quantidade = static_cast<LONG>(ArmazemFeriados(sessao_.Db(), sessao_.Empresa()).LeDias(*calendario_).size());
    return S_OK;
  });
}

HRESULT ServidorFeriados::BuscaRegistros(LONG primeiro, LONG quantidade, REG_DIA_FERIADO* dias)
{
  std::string argumentos = ArgumentosChamada("primeiro", primeiro, "quantidade", quantidade);
  return sessao_.Atende("BuscaRegistros", std::move(argumentos), [&]() -> HRESULT {
    if (!calendario_)
      return E_UNEXPECTED;
    return CopiaFaixa(ArmazemFeriados(sessao_.Db(), sessao_.Empresa()).LeDias(*calendario_), primeiro, quantidade,
                      dias);
  });
}

HRESULT ServidorFeriados::InicializaCalendarios(BSTR servidor)
{
  calendarios_.reset();
  return sessao_.Inicializa(servidor, ArgumentosChamada("lista", 1));
}

HRESULT ServidorFeriados::AbreCalendarios()
{
  return sessao_.Atende("AbreCalendarios", ArgumentosChamada(), [&]() -> HRESULT {
    calendarios_ = ArmazemFeriados(sessao_.Db(), sessao_.Empresa()).LeCalendarios();
    return S_OK;
  });
}

HRESULT ServidorFeriados::BuscaQuantidadeCalendarios(LONG* quantidade)
{
  return sessao_.Atende("BuscaQuantidadeCalendarios", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    if (!calendarios_)
      return E_UNEXPECTED;
    *quantidade = static_cast<LONG>(calendarios_->size());
    return S_OK;
  });
}

HRESULT ServidorFeriados::BuscaCalendarios(LONG primeiro, LONG quantidade, REG_CALENDARIO* calendarios)
{
  std::string argumentos = ArgumentosChamada("primeiro", primeiro, "quantidade", quantidade);
  return sessao_.Atende("BuscaCalendarios", std::move(argumentos), [&]() -> HRESULT {
    if (!calendarios_)
      return E_UNEXPECTED;
    return CopiaFaixa(*calendarios_, primeiro, quantidade, calendarios);
  });
}

HRESULT ServidorFeriados::GravaFeriado(WORD data, WORD indicadores, BSTR descricao, LONG* identificador)
{
  return sessao_.Atende("GravaFeriado", ArgumentosChamada("data", data, "indicadores", indicadores), [&]() -> HRESULT {
    if (identificador == nullptr)
      return E_POINTER;
    if (!calendario_)
      return E_UNEXPECTED;
    REG_DIA_FERIADO dia{};
    dia.data = data;
    dia.indicadores = indicadores;
    const std::string texto = TextoCp1252(descricao);
    std::memcpy(dia.descricao, texto.data(), std::min(texto.size(), sizeof dia.descricao - 1));
    dia.identificador = *identificador;
    const std::optional<LONG> numero = ArmazemFeriados(sessao_.Db(), sessao_.Empresa()).GravaDia(*calendario_, dia);
    if (!numero)
      return dia.identificador != 0 ? S_FALSE : E_FAIL;
    *identificador = *numero;
    return S_OK;
  });
}
