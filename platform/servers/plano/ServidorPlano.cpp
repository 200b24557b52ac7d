/*
 * Serves one company's plan of accounts, contábil or gerencial, for reading and writing.
 * Inicializa chooses the plan and resets the state that later calls share: contas_, through which
 * Le reads accounts in blocks, and selecao_, the account numbers of the last selection. The other
 * store calls build a short-lived ArmazemPlano and do their work in a lambda run by the session's
 * Atende. A selection takes two calls in order: BuscaQuantidadeSelecao builds it and gives its
 * size, then BuscaChavesSelecao copies it out.
 */
#include "servers/plano/ServidorPlano.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/EntregaBloco.h"
#include "servers/Falhas.h"
#include "servers/store/BlocoPorNumero.h"

namespace {

// Selection keys carry the low 24 bits of an account number; numbers up to 16777215 pass
// unchanged.
constexpr LONG CHAVE_24_BITS = 0x00FFFFFF;

// Whether the account has a flag of the mask set ('S'); a mask without a
// bit asks for no flag and every account answers it.
bool AtendeMascara(const _RegContaPS& conta, LONG mascara)
{
  if (mascara == 0)
    return true;
  // Bit n of the mask stands for flags[n], and one match is enough: mask 5 (bits 0 and 2) accepts
  // an account with 'S' in flags[0] or in flags[2].
  for (int flag = 0; flag < QUANTIDADE_FLAGS_CONTA; ++flag)
    if ((mascara & (1L << flag)) != 0 && conta.flags[flag] == 'S')
      return true;
  return false;
}

// The accounts under `superior`: those whose classification continues its
// classification after a dot.
bool Subordinada(const _RegContaPS& conta, std::string_view superior)
{
  const std::string_view classificacao = TextoDoCampo(conta.classificacao);
  return classificacao.size() > superior.size() + 1 && classificacao.starts_with(superior) &&
         classificacao[superior.size()] == '.';
}

}  // namespace

// The session is opened for writing because Grava stores accounts through it.
ServidorPlano::ServidorPlano() : sessao_(SERVIDOR_PLANO, ModoArmazem::Gravacao) {}

ArmazemPlano ServidorPlano::Plano() const { return ArmazemPlano(sessao_.Db(), sessao_.Empresa(), plano_); }

HRESULT ServidorPlano::Inicializa(REG_INICIALIZA_PS sessao)
{
  // Selection and account blocks belong to the previous company and plan, so they are dropped
  // before anything else, even if the new session is then refused.
  selecao_.clear();
  contas_.emplace(PRIMEIRO_BLOCO, CONTAS_POR_BLOCO);
  if (sessao.tipo != PLANO_CONTABIL && sessao.tipo != PLANO_GERENCIAL) {
    // A bad plan kind never reaches sessao_.Inicializa, so the fault hook is consulted here
    // instead; an HRESULT other than S_OK from it takes the place of E_INVALIDARG. plano_ keeps
    // its earlier value.
    const HRESULT hr = Falhas::DoProcesso().AntesDaChamada(SERVIDOR_PLANO, "Inicializa",
                                                          ArgumentosChamada("tipo", sessao.tipo));
    return hr != S_OK ? hr : E_INVALIDARG;
  }
  plano_ = sessao.tipo;
  const BstrPtr empresa(NovoBstr(TextoDoCampo(sessao.empresa)));
  const WORD usuario = sessao.usuario;
  const LONG numeroSessao = sessao.sessao;  // a packed field: copied, never bound to a reference
  return sessao_.Inicializa(empresa.get(), ArgumentosChamada("usuario", usuario, "sessao", numeroSessao, "tipo",
                                                             sessao.tipo));
}

HRESULT ServidorPlano::Le(LONG conta, _RegContaPS* registro)
{
  return sessao_.Atende("Le", ArgumentosChamada("conta", conta), [&]() -> HRESULT {
    if (registro == nullptr)
      return E_POINTER;
    const ArmazemPlano plano = Plano();
    // contas_ is set up by Inicializa, which must therefore come first. It gets two ways to read:
    // a block of accounts from a given number on, and a single account by number.
    const std::optional<_RegContaPS> lida = contas_->Le(
        sessao_, conta,
        [&](LONG desde, std::size_t limite) { return BlocoPorNumero(plano.LeContasDesde(desde, limite), limite); },
        [&](LONG numero) { return plano.LeConta(numero); });
    if (!lida)
      return S_FALSE;
    *registro = *lida;
    return S_OK;
  });
}

// Account 0 writes under the record's own number, or a new one.
HRESULT ServidorPlano::Grava(LONG conta, _RegContaPS registro, LONG* numero)
{
  return sessao_.Atende("Grava", ArgumentosChamada("conta", conta), [&]() -> HRESULT {
    if (numero == nullptr)
      return E_POINTER;
    if (conta < 0)
      return E_INVALIDARG;
    const ArmazemPlano plano = Plano();
    // An account number in the call wins over the one in the record. With conta 12 and a record
    // numbered 40, 12 is written; with conta 0, 40 is; with both 0 and a highest number of 99, the
    // account becomes 100. The record is a by-value copy, so the caller learns the number through
    // numero, which is set only after the write succeeds.
    registro.numero = conta > 0 ? conta : registro.numero > 0 ? registro.numero : plano.ProximoNumero();
    if (!plano.GravaConta(registro))
      return E_FAIL;
    *numero = registro.numero;
    return S_OK;
  });
}

HRESULT ServidorPlano::BuscaParametros(REG_PARAMETROS_PLANO* parametros)
{
  return sessao_.Atende("BuscaParametros", ArgumentosChamada(), [&]() -> HRESULT {
    if (parametros == nullptr)
      return E_POINTER;
    *parametros = Plano().LeParametros();
    return S_OK;
  });
}

HRESULT ServidorPlano::NumeroParaConta(std::string_view metodo, BSTR classificacao, LONG* numero)
{
  return sessao_.Atende(metodo, ArgumentosChamada(), [&]() -> HRESULT {
    if (numero == nullptr)
      return E_POINTER;
    const ArmazemPlano plano = Plano();
    // An unknown classification also answers S_OK, with the number a new account would get.
    // Nothing is reserved: asking again before a Grava can give the same number.
    const std::optional<_RegContaPS> existente = plano.LeContaPorClassificacao(TextoCp1252(classificacao));
    *numero = existente ? existente->numero : plano.ProximoNumero();
    return S_OK;
  });
}

HRESULT ServidorPlano::BuscaNumeroConta(BSTR classificacao, LONG* numero)
{
  return NumeroParaConta("BuscaNumeroConta", classificacao, numero);
}

HRESULT ServidorPlano::BuscaNumeroContaSintetica(BSTR classificacao, LONG* numero)
{
  return NumeroParaConta("BuscaNumeroContaSintetica", classificacao, numero);
}

HRESULT ServidorPlano::BuscaContaSuperior(BSTR classificacao, LONG* numero)
{
  return sessao_.Atende("BuscaContaSuperior", ArgumentosChamada(), [&]() -> HRESULT {
    if (numero == nullptr)
      return E_POINTER;
    // The text is matched whole, with no level cut off here, so the caller passes the
    // classification of the superior account itself.
    const std::optional<_RegContaPS> superior = Plano().LeContaPorClassificacao(TextoCp1252(classificacao));
    *numero = superior ? superior->numero : 0;
    return superior ? S_OK : S_FALSE;
  });
}

HRESULT ServidorPlano::BuscaQuantidadeContas(LONG* quantidade)
{
  return sessao_.Atende("BuscaQuantidadeContas", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    // The answer is the highest account number, not how many accounts exist: accounts 1, 2 and 9
    // give 9, and an empty plan gives 0. LONG{} hands std::max a copy instead of a reference to
    // the record's field.
    LONG ultima = 0;
    for (const _RegContaPS& conta : Plano().LeContas())
      ultima = std::max(ultima, LONG{conta.numero});
    *quantidade = ultima;
    return S_OK;
  });
}

HRESULT ServidorPlano::BuscaQuantidadeSelecao(BSTR selecao, LONG numero, LONG* quantidade)
{
  const char tipo = PrimeiroCaractere(selecao);
  std::string argumentos = ArgumentosChamada("selecao", tipo, "numero", numero);
  return sessao_.Atende("BuscaQuantidadeSelecao", std::move(argumentos), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    const ArmazemPlano plano = Plano();
    // Cleared before the kind is examined, so a refused kind leaves an empty selection for
    // BuscaChavesSelecao and not the previous one.
    selecao_.clear();
    // 'X' selects every account in number order; 'G' selects the accounts below account numero,
    // without that account.
    if (tipo == 'X') {
      for (const _RegContaPS& conta : plano.LeContas())
        selecao_.push_back(conta.numero);
    } else if (tipo == 'G') {
      const std::optional<_RegContaPS> superior = plano.LeConta(numero);
      // An unknown superior is not an error: the selection stays empty and the call answers S_OK
      // with 0.
      if (superior) {
        std::vector<_RegContaPS> contas = plano.LeContas();
        std::erase_if(contas, [&](const _RegContaPS& conta) {
          return !Subordinada(conta, TextoDoCampo(superior->classificacao));
        });
        // Classifications compare as text, character by character, so "1.10" comes before "1.2".
        std::ranges::sort(contas, {}, [](const _RegContaPS& conta) { return TextoDoCampo(conta.classificacao); });
        for (const _RegContaPS& conta : contas)
          selecao_.push_back(conta.numero);
      }
    } else {
      return E_INVALIDARG;
    }
    *quantidade = static_cast<LONG>(selecao_.size());
    return S_OK;
  });
}

HRESULT ServidorPlano::BuscaChavesSelecao(LONG quantidade, REG_SELECAO_PLANO* entradas)
{
  return sessao_.Atende("BuscaChavesSelecao", ArgumentosChamada("quantidade", quantidade), [&]() -> HRESULT {
    if (quantidade < 0)
      return E_INVALIDARG;
    if (quantidade > 0 && entradas == nullptr)
      return E_POINTER;
    const std::span<REG_SELECAO_PLANO> destino(entradas, static_cast<std::size_t>(quantidade));
    // The whole buffer is zeroed first, so places beyond the selection hold empty entries: 5
    // places for 3 selected accounts end with 2 zeroed ones. A smaller buffer receives just the
    // first keys. The selection itself is kept and can be copied again.
    std::fill(destino.begin(), destino.end(), REG_SELECAO_PLANO{});
    const std::size_t copiadas = std::min(destino.size(), selecao_.size());
    for (std::size_t i = 0; i < copiadas; ++i)
      destino[i].chave = selecao_[i] & CHAVE_24_BITS;
    return S_OK;
  });
}

HRESULT ServidorPlano::BuscaContaTexto(BSTR texto, LONG* numero, _RegContaPS* registro)
{
  return sessao_.Atende("BuscaContaTexto", ArgumentosChamada(), [&]() -> HRESULT {
    if (numero == nullptr || registro == nullptr)
      return E_POINTER;
    *numero = 0;
    const std::string chave = TextoCp1252(texto);
    // An empty text is not looked up, since it would match an account whose key or classification
    // is empty.
    const std::optional<_RegContaPS> conta = chave.empty() ? std::nullopt : Plano().LeContaPorTexto(chave);
    if (!conta)
      return S_FALSE;
    *numero = conta->numero;
    *registro = *conta;
    return S_OK;
  });
}

HRESULT ServidorPlano::BuscaListaContas(LONG mascara, BSTR tipos, BLOCO_LISTA<LONG>** bloco)
{
  Anula(bloco);
  return sessao_.Atende("BuscaListaContas", ArgumentosChamada("mascara", mascara), [&]() -> HRESULT {
    const std::string tiposAceitos = TextoCp1252(tipos);
    std::vector<LONG> numeros;
    // An account must pass the mask and have its type among the characters of tipos. An empty
    // tipos therefore lists nothing, and type 0 is left out whatever tipos holds.
    for (const _RegContaPS& conta : Plano().LeContas())
      if (AtendeMascara(conta, mascara) && conta.tipo != 0 &&
          tiposAceitos.find(static_cast<char>(conta.tipo)) != std::string::npos)
        numeros.push_back(conta.numero);
    return EntregaBloco(std::span<const LONG>(numeros), bloco);
  });
}

HRESULT ServidorPlano::Configura(LONG valor1, LONG valor2)
{
  // The values go to the session as call arguments; neither the selection nor the account blocks
  // change.
  return sessao_.Entrada("Configura", ArgumentosChamada("valor1", valor1, "valor2", valor2));
}

HRESULT ServidorPlano::Reinicia() { return sessao_.Entrada("Reinicia", ArgumentosChamada()); }
