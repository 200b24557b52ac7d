/*
 * Answers calls for the treasury parameters and for the lines of one advance, each run through
 * sessao_. The uses come from doLancamento_, while the baixas go through AtendeLinhasAdiantamento,
 * which looks for the lines in several sources in turn. That helper first tries what
 * adiantamentos_ has already read and goes on to further reads only when nothing kept answers. The
 * list queries clear the output block before the session call, so a failing call leaves no stale
 * pointer.
 */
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
    // S_FALSE still means the output was written: with no stored parameters the caller gets a
    // zeroed record.
    return lido ? S_OK : S_FALSE;
  });
}

HRESULT ServidorTesouraria::BuscaUsosAdiantamento(WORD mesAno, LONG numero,
                                                  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero);
  return sessao_.Atende("BuscaUsosAdiantamento", std::move(argumentos), [&]() -> HRESULT {
    std::vector<tagREG_ADIANTAMENTO_TESPS> usos = doLancamento_.Usos(sessao_, REG_PONTEIRO_PS{mesAno, numero});
    return EntregaLista(usos, bloco);
  });
}

// The arguments linhas and doArmazem must name the same kind of lines, since either may supply the
// answer for the same key.
HRESULT ServidorTesouraria::AtendeLinhasAdiantamento(const char* metodo, REG_PONTEIRO_PS chave,
                                                     LinhasAdiantamento AdiantamentoComLinhas::*linhas,
                                                     LinhasAdiantamento (ArmazemTesouraria::*doArmazem)(REG_PONTEIRO_PS)
                                                         const,
                                                     BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco,
                                                     BaixasAdiantamentoEmOrdem* emOrdem)
{
  Anula(bloco);
  return sessao_.AtendeGuardado(
      metodo, ArgumentosChamada("mesAno", WORD{chave.mesAno}, "numero", LONG{chave.numero}),
      [&]() -> std::optional<HRESULT> {
        const AdiantamentoLido* const lido = adiantamentos_.JaLido(sessao_, chave);
        // No value here means nothing kept can answer, which leaves the call to the second
        // function.
        if (lido == nullptr)
          return std::nullopt;
        // The kept advance is const and may be asked again, so a copy is handed over.
        LinhasAdiantamento copia = lido->adiantamento.*linhas;
        return EntregaLista(copia, bloco);
      },
      [&]() -> HRESULT {
        // Keys walked in order come from the block already read, before a
        // person's advances are read together.
        if (emOrdem != nullptr && emOrdem->JaLidas(sessao_, chave)) {
          LinhasAdiantamento lidas = emOrdem->Le(sessao_, chave);
          return EntregaLista(lidas, bloco);
        }
        const AdiantamentoLido* const lido = adiantamentos_.Le(sessao_, chave);
        if (lido != nullptr) {
          LinhasAdiantamento copia = lido->adiantamento.*linhas;
          return EntregaLista(copia, bloco);
        }
        // Reached when adiantamentos_ gives no advance for the key. The store method is used only
        // when the caller passed no emOrdem.
        LinhasAdiantamento lidas = emOrdem != nullptr
                                       ? emOrdem->Le(sessao_, chave)
                                       : (ArmazemTesouraria(sessao_.Db(), sessao_.Empresa()).*doArmazem)(chave);
        return EntregaLista(lidas, bloco);
      });
}

HRESULT ServidorTesouraria::BuscaBaixasAdiantamento(WORD mesAno, LONG numero,
                                                    BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>** bloco)
{
  return AtendeLinhasAdiantamento("BuscaBaixasAdiantamento", REG_PONTEIRO_PS{mesAno, numero},
                                  &AdiantamentoComLinhas::baixas, &ArmazemTesouraria::LeBaixasAdiantamento, bloco,
                                  &baixasEmOrdem_);
}
