// What every server object holds between calls: its store connection and
// the company of its Inicializa, and the entry check of each call (fault
// injection and call log first, then "initialised?"). A slot's work runs
// inside Atende, so a failed read of the store (FalhaArmazem) becomes the
// slot's answer and never a short list.
//
//   SessaoServidor sessao(SERVIDOR_RECPAG, ModoArmazem::Gravacao);  // Leitura when it only reads
//   sessao.Inicializa(empresa, ArgumentosChamada("usuario", usuario));
//   return sessao.Atende("BuscaContas", ArgumentosChamada("numero", 7), [&]() -> HRESULT {
//     ArmazemRecPag dados(sessao.Db(), sessao.Empresa());
//     ...
//   });
#pragma once

#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "com/OleAuto.h"
#include "servers/store/Armazem.h"
#include "servers/store/ArmazensAbertos.h"
#include "win32/HResult.h"

namespace detalhe_argumentos {

inline void Acrescenta(std::string&) {}

// How ArgumentosAdiados keeps a name (a view) or a value (a copy).
template <class T>
using Guardado = std::conditional_t<std::is_integral_v<T>, T, std::string_view>;

template <class... Resto>
void Acrescenta(std::string& texto, std::string_view nome, std::integral auto valor, const Resto&... resto)
{
  texto.append(nome);
  texto += '=';
  // Promoted as std::to_string promotes it: a char or a bool is a number.
  char numero[24];
  texto.append(numero, std::to_chars(numero, numero + sizeof numero, +valor).ptr);
  if constexpr (sizeof...(resto) > 0) {
    texto += ' ';
    Acrescenta(texto, resto...);
  }
}

}  // namespace detalhe_argumentos

// "nome=valor nome=valor" for the call log.
template <class... Resto>
std::string TextoDosArgumentos(std::string_view nome, std::integral auto valor, const Resto&... resto)
{
  std::string texto;
  texto.reserve(64);
  detalhe_argumentos::Acrescenta(texto, nome, valor, resto...);
  return texto;
}

// A call's arguments, made into their text (TextoDosArgumentos) only when
// it is asked for: a call checked with no fault rule and no log on never
// builds it. Holds the names as views: a temporary, used within the call
// it is made for.
template <class... Valores>
class ArgumentosAdiados {
 public:
  explicit ArgumentosAdiados(const Valores&... valores) : valores_(valores...) {}
  operator std::string() const
  {
    return std::apply([](const auto&... valores) { return TextoDosArgumentos(valores...); }, valores_);
  }

 private:
  std::tuple<Valores...> valores_;
};

template <class... Resto>
auto ArgumentosChamada(std::string_view nome, std::integral auto valor, const Resto&... resto)
{
  return ArgumentosAdiados<std::string_view, decltype(valor), detalhe_argumentos::Guardado<Resto>...>(nome, valor,
                                                                                                       resto...);
}
inline std::string ArgumentosChamada() { return std::string(); }

class SessaoServidor {
 public:
  explicit SessaoServidor(std::string_view servidor, ModoArmazem modo = ModoArmazem::Leitura)
      : servidor_(servidor), modo_(modo)
  {
  }

  // Opens the existing store of TRAVESSOL_DADOS for the company (a null
  // text is the empty company); what Armazem::Estado answers when it cannot
  // be used. A new call starts a new context.
  HRESULT Inicializa(BSTR empresa, std::string argumentos);

  // S_OK to go on; otherwise what the call answers: an injected fault, or
  // E_UNEXPECTED before Inicializa. `argumentos` (a text, or what converts
  // to one) is made a text only for a fault rule or the call log.
  template <class Argumentos>
  HRESULT Entrada(std::string_view metodo, Argumentos&& argumentos) const
  {
    if (ChamadasVigiadas())
      if (const HRESULT falha = Vigia(metodo, std::string(std::forward<Argumentos>(argumentos))); falha != S_OK)
        return falha;
    return armazem_ ? S_OK : E_UNEXPECTED;
  }

  // The entry check, then `corpo()` (an HRESULT); a failed read of the
  // store inside it answers the failure's result.
  template <class Argumentos, class Corpo>
  HRESULT Atende(std::string_view metodo, Argumentos&& argumentos, Corpo&& corpo) const
  {
    return Executa(modo_ == ModoArmazem::Leitura, metodo, std::forward<Argumentos>(argumentos),
                   std::forward<Corpo>(corpo));
  }
  // The same for a call that only reads, on an object that also writes:
  // its statements read in one snapshot, as an object that only reads does.
  template <class Argumentos, class Corpo>
  HRESULT AtendeLeitura(std::string_view metodo, Argumentos&& argumentos, Corpo&& corpo) const
  {
    return Executa(true, metodo, std::forward<Argumentos>(argumentos), std::forward<Corpo>(corpo));
  }

  // The same for a call that a cache of the object may answer: `guardado()`
  // (an optional HRESULT) answers from what the object kept, checked
  // current without reading the store's rows, before any transaction is
  // begun; when it answers nothing, `corpo()` runs as Atende runs it.
  template <class Argumentos, class Guardado, class Corpo>
  HRESULT AtendeGuardado(std::string_view metodo, Argumentos&& argumentos, Guardado&& guardado, Corpo&& corpo) const
  {
    if (const HRESULT hr = Entrada(metodo, std::forward<Argumentos>(argumentos)); hr != S_OK)
      return hr;
    try {
      if (const std::optional<HRESULT> respondido = std::forward<Guardado>(guardado)())
        return *respondido;
    } catch (const FalhaArmazem& falha) {
      return falha.Resultado();
    }
    return ExecutaCorpo(modo_ == ModoArmazem::Leitura, std::forward<Corpo>(corpo));
  }

  const SqliteDb& Db() const { return armazem_->Db(); }
  const std::string& Empresa() const { return empresa_; }

  // What the object's store holds, as a value that changes with every
  // Inicializa, every write through this connection and every write by
  // another (what a cache of reads is kept by). Throws FalhaArmazem.
  // Inside a transaction that has read (a request's kept read) it is that
  // snapshot's, and no statement is run.
  struct VersaoDados {
    unsigned abertura = 0;
    long long dados = 0;
    long long alteracoes = 0;
    friend bool operator==(const VersaoDados&, const VersaoDados&) = default;
  };
  VersaoDados Versao() const;

 private:
  // True when a fault rule or the call log is on: each call is then shown
  // to them (Vigia), with its arguments' text.
  static bool ChamadasVigiadas();
  HRESULT Vigia(std::string_view metodo, std::string argumentos) const;

  template <class Argumentos, class Corpo>
  HRESULT Executa(bool soLeitura, std::string_view metodo, Argumentos&& argumentos, Corpo&& corpo) const
  {
    if (const HRESULT hr = Entrada(metodo, std::forward<Argumentos>(argumentos)); hr != S_OK)
      return hr;
    return ExecutaCorpo(soLeitura, std::forward<Corpo>(corpo));
  }
  template <class Corpo>
  HRESULT ExecutaCorpo(bool soLeitura, Corpo&& corpo) const
  {
    try {
      // A call that only reads is read in one snapshot: one lock for all
      // its statements, not one each.
      std::optional<SqliteTransaction> leitura;
      if (soLeitura)
        leitura.emplace(Db(), SqliteTransaction::Tipo::Leitura);
      return std::forward<Corpo>(corpo)();
    } catch (const FalhaArmazem& falha) {
      return falha.Resultado();
    }
  }

  const std::string_view servidor_;
  const ModoArmazem modo_;
  ArmazemAberto armazem_;
  std::string empresa_;
  unsigned aberturas_ = 0;
};
