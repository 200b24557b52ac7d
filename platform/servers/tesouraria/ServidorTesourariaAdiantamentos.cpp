#include "servers/tesouraria/ServidorTesouraria.h"

#include "servers/ArgumentosServidor.h"
#include "servers/EntregaRegistros.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

HRESULT ServidorTesouraria::BuscaParametros(REG_PARAMETROS_TESOURARIA* parametros)
{
  return sessao_.Atende("BuscaParametros", ArgumentosChamada(), [&]() -> HRESULT {
    if (parametros == nullptr)
      return E_POINTER;
    const std::optional<REG_PARAMETROS_TESOURARIA> lido =
        ArmazemTesouraria(sessao_.Db(), sessao_.Empresa()).LeParametros();
    *parametros = lido.value_or(REG_PARAMETROS_TESOURARIA{});
    return lido ? S_OK : S_FALSE;
  });
}

HRESULT ServidorTesouraria::BuscaUsosAdiantamento(WORD mesAno, LONG numero,
                                                  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero);
  return sessao_.Atende("BuscaUsosAdiantamento", std::move(argumentos), [&]() -> HRESULT {
    std::vector<tagREG_ADIANTAMENTO_TESPS> usos =
        ArmazemTesouraria(sessao_.Db(), sessao_.Empresa()).LeUsosAdiantamento(REG_PONTEIRO_PS{mesAno, numero});
    return EntregaLista(usos, bloco);
  });
}

HRESULT ServidorTesouraria::BuscaBaixasAdiantamento(WORD mesAno, LONG numero,
                                                    BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero);
  const REG_PONTEIRO_PS chave{mesAno, numero};
  return sessao_.AtendeGuardado(
      "BuscaBaixasAdiantamento", std::move(argumentos),
      [&]() -> std::optional<HRESULT> {
        const AdiantamentoLido* const lido = adiantamentos_.JaLido(sessao_, chave);
        if (lido == nullptr)
          return std::nullopt;
        std::vector<tagREG_ADIANTAMENTO_TESPS> linhas = lido->adiantamento.baixas;
        return EntregaLista(linhas, bloco);
      },
      [&]() -> HRESULT {
        const AdiantamentoLido* const lido = adiantamentos_.Le(sessao_, chave);
        std::vector<tagREG_ADIANTAMENTO_TESPS> linhas =
            lido != nullptr ? lido->adiantamento.baixas
                            : ArmazemTesouraria(sessao_.Db(), sessao_.Empresa()).LeBaixasAdiantamento(chave);
        return EntregaLista(linhas, bloco);
      });
}
