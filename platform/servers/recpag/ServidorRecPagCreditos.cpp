// The receivables/payables server's credits of customers from returns: the
// count and keys of a customer's credits (the keys are task memory the
// caller frees after reading the rows), the rows by key (read for a
// settlement, each with what is left of it), the uses of one credit and
// what is left of a customer's credits.
#include <span>

#include "servers/ArgumentosServidor.h"
#include "servers/EntregaBloco.h"
#include "servers/EntregaRegistros.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/ServidorRecPag.h"

HRESULT ServidorRecPag::BuscaQuantidadeCreditos(REG_FILTRO_CREDITOS filtro, REG_QUANTIDADE_CREDITOS* resposta)
{
  std::string argumentos = ArgumentosChamada("pessoa", filtro.pessoa, "dataInicial", filtro.dataInicial,
                                             "dataFinal", filtro.dataFinal);
  return sessao_.AtendeLeitura("BuscaQuantidadeCreditos", std::move(argumentos), [&]() -> HRESULT {
    if (resposta == nullptr)
      return E_POINTER;
    *resposta = REG_QUANTIDADE_CREDITOS{};
    std::vector<REG_PONTEIRO_PS> chaves;
    // Read with their uses: the rows and uses asked next are answered from them.
    for (const LONG chave : usosCredito_.SelecionaCreditos(sessao_, filtro.pessoa, filtro.dataInicial,
                                                           filtro.dataFinal))
      chaves.push_back(REG_PONTEIRO_PS{0, chave});
    MemoriaTarefaPtr<REG_PONTEIRO_PS> ponteiros;
    if (const HRESULT hr = AlocaItens(std::span<const REG_PONTEIRO_PS>(chaves), ponteiros); FAILED(hr))
      return hr;
    resposta->quantidade = static_cast<LONG>(chaves.size());
    resposta->ponteiros.Guarda(ponteiros.release());
    return S_OK;
  });
}

HRESULT ServidorRecPag::BuscaCreditos(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, REG_CREDITO_PS* creditos,
                                      LONG modo)
{
  std::string argumentos = ArgumentosChamada("quantidade", quantidade, "modo", modo);
  return sessao_.AtendeLeitura("BuscaCreditos", std::move(argumentos), [&]() -> HRESULT {
    if (quantidade < 0)
      return E_INVALIDARG;
    if (quantidade > 0 && (ponteiros == nullptr || creditos == nullptr))
      return E_POINTER;
    const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
    const bool guardados = quantidade > 0 && usosCredito_.Atual(sessao_);
    HRESULT resultado = S_OK;
    for (LONG i = 0; i < quantidade; ++i) {
      if (const UsosCreditoLidosAdiante::CreditoGuardado* const guardado =
              guardados ? usosCredito_.Credito(ponteiros[i].numero) : nullptr) {
        creditos[i] = guardado->registro;
        if (modo == MODO_CREDITOS_EDICAO)
          creditos[i].saldo.int64 = guardado->saldo;
        continue;
      }
      const std::optional<REG_CREDITO_PS> lido = dados.LeCredito(ponteiros[i].numero);
      creditos[i] = lido.value_or(REG_CREDITO_PS{});
      if (!lido)
        resultado = S_FALSE;  // a key of no credit: its row stays zeroed
      else if (modo == MODO_CREDITOS_EDICAO)
        creditos[i].saldo = dados.LeSaldoCredito(ponteiros[i].numero);
    }
    return resultado;
  });
}

HRESULT ServidorRecPag::BuscaBaixasCredito(LONG credito, BLOCO_LISTA<REG_USO_CREDITO>** bloco)
{
  Anula(bloco);
  return sessao_.AtendeLeitura("BuscaBaixasCredito", ArgumentosChamada("credito", credito), [&]() -> HRESULT {
    const std::vector<REG_USO_CREDITO>* const lidos = usosCredito_.Le(sessao_, credito);
    std::vector<REG_USO_CREDITO> usos =
        lidos != nullptr ? *lidos : ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeUsosCredito(credito);
    return EntregaLista(usos, bloco);
  });
}

HRESULT ServidorRecPag::BuscaSaldoCreditos(LONG clienteFornecedor, CY* saldo)
{
  return sessao_.AtendeLeitura("BuscaSaldoCreditos", ArgumentosChamada("clienteFornecedor", clienteFornecedor),
                        [&]() -> HRESULT {
                          if (saldo == nullptr)
                            return E_POINTER;
                          *saldo = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeSaldoCreditos(clienteFornecedor);
                          return S_OK;
                        });
}
