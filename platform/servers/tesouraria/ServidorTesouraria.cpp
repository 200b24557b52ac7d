/*
 * Answers treasury queries by running the work of each as a function handed to the session object.
 * A count turns the filter and its two lists into criteria and leaves the matching keys in
 * selecao_; BuscaPonteiros copies those keys out and BuscaRegistros turns keys into records, so
 * the count comes first. A count for a person also leaves its entries in contados_, which spares
 * BuscaRegistros a second read while the data is unchanged. Inicializa must precede the queries,
 * since the reads take the company from the session.
 */
#include "servers/tesouraria/ServidorTesouraria.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>

#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tesouraria/LeitorLancamentosEmOrdem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/BlocoValores.h"
#include "servers/EntregaRegistros.h"
#include "servers/Falhas.h"

namespace {

// Frees a block made by EntregaBloco: the array first, then the block.
template <class Item>
void LiberaBloco(BLOCO_LISTA<Item>* bloco)
{
  if (bloco == nullptr)
    return;
  // The array's pointer lives inside the block, so it must be taken out before the block goes.
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
}

}  // namespace

ServidorTesouraria::ServidorTesouraria() : sessao_(SERVIDOR_TESOURARIA) {}

HRESULT ServidorTesouraria::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return sessao_.Inicializa(empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorTesouraria::BuscaQuantidade(REG_FILTRO_TESOURARIA filtro, BSTR contas, BSTR transacoes,
                                            LONG* quantidade)
{
  return sessao_.Atende("BuscaQuantidade", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    const std::optional<CriteriosLancamentos> criterios =
        LeFiltroLancamentos(filtro, TextoCp1252(contas), TextoCp1252(transacoes));
    // Returned before anything is replaced, so the selection of the previous count still stands.
    if (!criterios)
      return E_INVALIDARG;
    if (criterios->pessoa == 0 && criterios->pessoaAdiantamento == 0) {
      contados_.Esquece();
      selecao_.Substitui(ArmazemTesouraria(sessao_.Db(), sessao_.Empresa()).SelecionaLancamentos(*criterios));
    } else {
      // The version before the read, in the call's one snapshot.
      const SessaoServidor::VersaoDados versao = sessao_.Versao();
      std::optional<std::vector<tagREG_TESOURARIAPS>> lidos = AdiantamentosSelecionados(*criterios);
      // Only nullopt sends the question to the store; an empty vector is already the answer that
      // no advance matches.
      if (!lidos)
        lidos = ArmazemTesouraria(sessao_.Db(), sessao_.Empresa()).LancamentosSelecionados(*criterios);
      std::vector<REG_PONTEIRO_PS> chaves;
      chaves.reserve(lidos->size());
      for (const tagREG_TESOURARIAPS& lido : *lidos)
        chaves.push_back(ChaveDoLancamento(lido));
      contados_.Guarda(versao, *lidos);
      selecao_.Substitui(std::move(chaves));
    }
    *quantidade = selecao_.Quantidade();
    return S_OK;
  });
}

std::optional<std::vector<tagREG_TESOURARIAPS>> ServidorTesouraria::AdiantamentosSelecionados(
    const CriteriosLancamentos& criterios)
{
  const LONG pessoa = criterios.pessoa != 0 ? criterios.pessoa : criterios.pessoaAdiantamento;
  // An empty list selects every transaction, yet all_of is true of an empty list, so that case is
  // turned away by itself. One listed code that is not an advance sends the whole count to the
  // store, as the advances alone would leave its entries out.
  if (pessoa == 0 || criterios.transacoes.empty() ||
      !std::ranges::all_of(criterios.transacoes, &AdiantamentosLidosAdiante::DeAdiantamento))
    return std::nullopt;
  // A set, so that a code listed twice does not bring its entries in twice.
  const std::set<LONG> transacoes(criterios.transacoes.begin(), criterios.transacoes.end());
  std::vector<std::pair<ChaveMesAno, tagREG_TESOURARIAPS>> lidos;
  for (const LONG transacao : transacoes)
    for (const AdiantamentoLido* lido : adiantamentos_.DaPessoa(sessao_, pessoa, transacao))
      if (AtendeCriterios(criterios, lido->adiantamento.lancamento))
        lidos.emplace_back(ChaveDe(lido->adiantamento.chave), lido->adiantamento.lancamento);
  // Each transaction's in key order; several are merged into it.
  std::ranges::stable_sort(lidos, {}, [](const auto& lido) { return lido.first; });
  std::vector<tagREG_TESOURARIAPS> selecionados;
  selecionados.reserve(lidos.size());
  for (const auto& [chave, lancamento] : lidos)
    selecionados.push_back(lancamento);
  return selecionados;
}

HRESULT ServidorTesouraria::BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros)
{
  return sessao_.Atende("BuscaPonteiros", ArgumentosChamada("quantidade", quantidade),
                        [&]() -> HRESULT { return selecao_.CopiaPonteiros(quantidade, ponteiros); });
}

HRESULT ServidorTesouraria::BuscaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros,
                                           tagREG_TESOURARIAPS* lancamentos)
{
  return sessao_.Atende("BuscaRegistros", ArgumentosChamada("quantidade", quantidade), [&]() -> HRESULT {
    LeitorLancamentosEmOrdem le(sessao_.Db(), sessao_.Empresa());
    const bool contadosAtuais = contados_.Atuais(sessao_);
    return selecao_.CopiaRegistros(quantidade, ponteiros, lancamentos,
                                   [&](REG_PONTEIRO_PS chave) -> std::optional<tagREG_TESOURARIAPS> {
                                     // The version was compared once for the whole call. A key
                                     // that was not kept falls through to the cursor reader, which
                                     // is quickest when the keys rise.
                                     if (contadosAtuais)
                                       if (const tagREG_TESOURARIAPS* contado = contados_.Le(chave))
                                         return *contado;
                                     return le(chave);
                                   });
  });
}

// The first block holds the receipt of the number asked (none when there is
// no such receipt); the second, the bytes of its items.
HRESULT ServidorTesouraria::BuscaRecibo(REG_SELECAO_RECIBO selecao, BLOCO_LISTA<tagREG_RECIBOPS>** recibos,
                                        BLOCO_LISTA<BYTE>** segundo)
{
  Anula(recibos);
  Anula(segundo);
  return sessao_.Atende("BuscaRecibo", ArgumentosChamada("numeroRecibo", selecao.numeroRecibo), [&]() -> HRESULT {
    if (recibos == nullptr || segundo == nullptr)
      return E_POINTER;
    std::optional<ReciboGuardado> recibo = recibos_.Le(sessao_, selecao.numeroRecibo);
    std::vector<tagREG_RECIBOPS> lidos;
    std::span<const BYTE> itens;
    if (recibo) {
      lidos.push_back(recibo->recibo);
      // A view of the items' own memory, valid while recibo lives; its length is in bytes, the
      // item count times the record size.
      itens = std::span(reinterpret_cast<const BYTE*>(recibo->itens.data()),
                        recibo->itens.size() * sizeof(REG_ITEM_RECIBO));
    }
    // Held in a local until the receipt block is delivered as well, so the caller gets the items
    // only when both deliveries succeed.
    BLOCO_LISTA<BYTE>* blocoItens = nullptr;
    if (const HRESULT hr = EntregaBloco(itens, &blocoItens); FAILED(hr)) {
      // The texts in lidos are new BSTRs that nobody has taken over yet.
      LiberaTextos(std::span(lidos));
      return hr;
    }
    if (const HRESULT hr = EntregaLista(lidos, recibos); FAILED(hr)) {
      LiberaBloco(blocoItens);
      return hr;
    }
    *segundo = blocoItens;
    return S_OK;
  });
}

HRESULT ServidorTesouraria::LeReciboSemTextos(LONG numero, tagREG_RECIBOPS* recibo)
{
  // Cleared before the work starts, so S_FALSE or a failed read leaves a zeroed record.
  if (recibo != nullptr)
    *recibo = tagREG_RECIBOPS{};
  return sessao_.Atende("LeReciboSemTextos", ArgumentosChamada("numero", numero), [&]() -> HRESULT {
    if (recibo == nullptr)
      return E_POINTER;
    const std::optional<tagREG_RECIBOPS> lido = recibos_.LeSemTextos(sessao_, numero);
    if (!lido)
      return S_FALSE;
    *recibo = *lido;
    return S_OK;
  });
}

HRESULT ServidorTesouraria::BuscaValores(WORD mesAno, LONG numero, REG_BLOCO_VALORES** bloco)
{
  Anula(bloco);
  const REG_PONTEIRO_PS chave{mesAno, numero};
  return sessao_.AtendeGuardado(
      "BuscaValores", ArgumentosChamada("mesAno", mesAno, "numero", numero),
      [&]() -> std::optional<HRESULT> {
        // The second function makes no such check and relies on this one.
        if (bloco == nullptr)
          return E_POINTER;
        // An advance held without values is answered here with an empty set of values, whereas the
        // second function answers S_FALSE when it gets none. Returning nullopt leaves the question
        // to that function.
        if (const AdiantamentoLido* lido = adiantamentos_.JaLido(sessao_, chave))
          return EntregaValores(lido->valores.value_or(ValoresGuardados{}), bloco);
        return std::nullopt;
      },
      [&]() -> HRESULT {
        const std::optional<ValoresGuardados> valores = doLancamento_.Valores(sessao_, chave);
        if (!valores)
          return S_FALSE;
        return EntregaValores(*valores, bloco);
      });
}

HRESULT ServidorTesouraria::BuscaChequeTerceiro(REG_FILTRO_CHEQUES filtro, BLOCO_LISTA<tagREG_CHEQUE_3PS>** bloco)
{
  Anula(bloco);
  return sessao_.Atende("BuscaChequeTerceiro", ArgumentosChamada("cliente", filtro.cliente), [&]() -> HRESULT {
    // The filter is passed on whole, though only its cliente is named among the call's arguments.
    // The selection of the last count is not touched, so this query may come between a count and
    // the read of its records.
    std::vector<tagREG_CHEQUE_3PS> cheques = cheques_.Busca(sessao_, filtro);
    return EntregaLista(cheques, bloco);
  });
}
