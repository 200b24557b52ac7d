// What every server object holds between calls: its store connection and
// the company of its Inicializa, and the entry check of each call (fault
// injection and call log first, then "initialised?").
//
//   SessaoServidor sessao(SERVIDOR_RECPAG);
//   sessao.Inicializa(empresa);
//   if (const HRESULT hr = sessao.Entrada("BuscaContas", ArgumentosChamada("numero", 7)); hr != S_OK) return hr;
//   ArmazemRecPag dados(sessao.Db(), sessao.Empresa());
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "com/OleAuto.h"
#include "servers/store/Armazem.h"
#include "win32/HResult.h"

// The store named by TRAVESSOL_DADOS cannot be found (not set).
constexpr HRESULT E_DADOS_NAO_CONFIGURADOS = HRESULT_FROM_WIN32(2);  // ERROR_FILE_NOT_FOUND

// "nome=valor nome=valor" for the call log.
template <class... Resto>
std::string ArgumentosChamada(std::string_view nome, std::integral auto valor, const Resto&... resto)
{
  std::string texto(nome);
  texto += '=';
  texto += std::to_string(valor);
  if constexpr (sizeof...(resto) > 0) {
    texto += ' ';
    texto += ArgumentosChamada(resto...);
  }
  return texto;
}
inline std::string ArgumentosChamada() { return std::string(); }

class SessaoServidor {
 public:
  explicit SessaoServidor(std::string_view servidor) : servidor_(servidor) {}

  // Opens the store of TRAVESSOL_DADOS for the company (a null text is the
  // empty company). A new call starts a new context.
  HRESULT Inicializa(BSTR empresa, std::string argumentos);

  // S_OK to go on; otherwise what the call answers: an injected fault, or
  // E_UNEXPECTED before Inicializa.
  HRESULT Entrada(std::string_view metodo, std::string argumentos) const;

  const SqliteDb& Db() const { return armazem_->Db(); }
  const std::string& Empresa() const { return empresa_; }

 private:
  const std::string_view servidor_;
  std::unique_ptr<Armazem> armazem_;
  std::string empresa_;
};
