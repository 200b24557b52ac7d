// The treasury server's travel slots over the store (ArmazemViagens) and the
// classification text of an entry; the rows of the advances of the last
// advance query come from what the object keeps (ViagensGuardadas), the texts
// of entries asked in key order from blocks (ContasLancamentosEmOrdem). A store
// made before travel advances were kept answers empty lists. Bytes 42 and 44
// and the pointer of the advance filter select nothing here.
#include <utility>

#include "servers/ArgumentosServidor.h"
#include "servers/EntregaRegistros.h"
#include "servers/tesouraria/ArmazemViagens.h"
#include "servers/tesouraria/ServidorTesouraria.h"

HRESULT ServidorTesouraria::BuscaContas(WORD mesAno, LONG numero, LONG origem, BSTR* texto)
{
  Anula(texto);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero, "origem", origem);
  return sessao_.Atende("BuscaContas", std::move(argumentos), [&]() -> HRESULT {
    if (texto == nullptr)
      return E_POINTER;
    const REG_PONTEIRO_PS chave{mesAno, numero};
    if (const std::optional<std::string> guardadas = viagens_.Contas(sessao_, chave)) {
      *texto = NovoBstr(*guardadas);
      return S_OK;
    }
    const std::optional<std::string> contas = contasEmOrdem_.Le(sessao_, chave);
    if (!contas)
      return S_FALSE;
    *texto = NovoBstr(*contas);
    return S_OK;
  });
}

HRESULT ServidorTesouraria::BuscaAdiantamentosViagem(REG_FILTRO_ADIANTAMENTOS filtro,
                                                     BLOCO_LISTA<REG_ADIANTAMENTO_VIAGEM>** bloco)
{
  Anula(bloco);
  const WORD dataInicial = filtro.dataInicial;
  const WORD dataFinal = filtro.dataFinal;
  const LONG numeroInicial = filtro.numeroInicial;
  const LONG numeroFinal = filtro.numeroFinal;
  std::string argumentos = ArgumentosChamada("dataInicial", dataInicial, "dataFinal", dataFinal, "numeroInicial",
                                             numeroInicial, "numeroFinal", numeroFinal);
  return sessao_.Atende("BuscaAdiantamentosViagem", std::move(argumentos), [&]() -> HRESULT {
    std::vector<REG_ADIANTAMENTO_VIAGEM> adiantamentos;
    if (ArmazemViagens::TemTabelas(sessao_.Db()))
      adiantamentos = ArmazemViagens(sessao_.Db(), sessao_.Empresa()).SelecionaAdiantamentos(filtro);
    viagens_.Seleciona(sessao_, adiantamentos);
    return EntregaLista(adiantamentos, bloco);
  });
}

HRESULT ServidorTesouraria::BuscaLancamentosAdiantamento(LONG chaveAdiantamento,
                                                         BLOCO_LISTA<tagREG_TESOURARIAPS>** bloco)
{
  Anula(bloco);
  return sessao_.Atende("BuscaLancamentosAdiantamento", ArgumentosChamada("chave", chaveAdiantamento),
                        [&]() -> HRESULT {
                          std::vector<tagREG_TESOURARIAPS> lancamentos;
                          if (auto guardados = viagens_.Lancamentos(sessao_, chaveAdiantamento))
                            lancamentos = std::move(*guardados);
                          else if (ArmazemViagens::TemTabelas(sessao_.Db()))
                            lancamentos = ArmazemViagens(sessao_.Db(), sessao_.Empresa()).LeLancamentos(chaveAdiantamento);
                          return EntregaLista(lancamentos, bloco);
                        });
}

// Every refuelling of a travel belongs to its one expense entry: the entry's
// month/year and position narrow nothing.
HRESULT ServidorTesouraria::BuscaAbastecimentos(LONG chaveAdiantamento, WORD mesAno, LONG posicao,
                                                BLOCO_LISTA<REG_ABASTECIMENTO>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("chave", chaveAdiantamento, "mesAno", mesAno, "posicao", posicao);
  return sessao_.Atende("BuscaAbastecimentos", std::move(argumentos), [&]() -> HRESULT {
    std::vector<REG_ABASTECIMENTO> abastecimentos;
    if (auto guardados = viagens_.Abastecimentos(sessao_, chaveAdiantamento))
      abastecimentos = std::move(*guardados);
    else if (ArmazemViagens::TemTabelas(sessao_.Db()))
      abastecimentos = ArmazemViagens(sessao_.Db(), sessao_.Empresa()).LeAbastecimentos(chaveAdiantamento);
    return EntregaLista(abastecimentos, bloco);
  });
}
