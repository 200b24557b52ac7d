/*
 * Counts and lists the records of one kind, and reads a single record by code without looking at
 * its kind. The kind arrives as text and is checked by TipoValido twice per call, once to give the
 * call arguments a number and once inside the lambda, where a bad kind is refused. Inicializa must
 * open the session first.
 */
#include "servers/mestres/ServidorTipoCobranca.h"

#include <string>

#include "servers/ArgumentosServidor.h"
#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"

namespace {

// The kind text as stored ("2" or "3"); nullopt for any other text.
std::optional<std::string> TipoValido(BSTR tipo)
{
  std::string texto = TextoCp1252(tipo);
  // The whole text has to match, so "2 " or "22" is refused just like an empty text.
  if (texto != TIPO_COBRANCA && texto != TIPO_PAGAMENTO)
    return std::nullopt;
  return texto;
}

// The kind for the call log: its digit, 0 for another text.
int TipoNoRegistro(BSTR tipo)
{
  const std::optional<std::string> texto = TipoValido(tipo);
  // Subtracting '0' turns the digit character into its value, so "3" gives 3; 0 is free to mean a
  // refused text because neither kind is "0".
  return texto ? (*texto)[0] - '0' : 0;
}

}  // namespace

ServidorTipoCobranca::ServidorTipoCobranca() : sessao_(SERVIDOR_TIPO_COBRANCA) {}

HRESULT ServidorTipoCobranca::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorTipoCobranca::BuscaQuantidade(BSTR tipo, LONG* quantidade)
{
  return sessao_.Atende("BuscaQuantidade", ArgumentosChamada("tipo", TipoNoRegistro(tipo)), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    *quantidade = 0;
    // The count is already 0 at this point, so a refused kind leaves 0 with the caller and not an
    // old value.
    const std::optional<std::string> valido = TipoValido(tipo);
    if (!valido)
      return E_INVALIDARG;
    *quantidade = ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Conta<_REG_DOCUMENTOPS>(*valido);
    return S_OK;
  });
}

HRESULT ServidorTipoCobranca::BuscaRegistros(BSTR tipo, LONG quantidade, _REG_DOCUMENTOPS* registros)
{
  std::string argumentos = ArgumentosChamada("tipo", TipoNoRegistro(tipo), "quantidade", quantidade);
  return sessao_.Atende("BuscaRegistros", std::move(argumentos), [&]() -> HRESULT {
    const std::optional<std::string> valido = TipoValido(tipo);
    // Returns before EntregaNoBuffer, so a refused kind leaves the caller's records as they were.
    if (!valido)
      return E_INVALIDARG;
    return EntregaNoBuffer(ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Lista<_REG_DOCUMENTOPS>(*valido), quantidade,
                           registros);
  });
}

HRESULT ServidorTipoCobranca::Le(WORD codigo, _REG_DOCUMENTOPS* registro)
{
  return LeMestre(sessao_, "Le", ArgumentosChamada("codigo", codigo), codigo, registro);
}
