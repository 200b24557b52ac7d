// The treasury server's read of one entry with its history complement; an
// unknown entry answers S_FALSE and leaves the outputs empty.
#include "servers/ArgumentosServidor.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tesouraria/ServidorTesouraria.h"

// Tries the rows kept by viagens_, then the advances already read by adiantamentos_, and last the
// store.
HRESULT ServidorTesouraria::BuscaLancamento(LONG numero, WORD mesAno, tagREG_TESOURARIAPS* lancamento,
                                            BSTR* complemento)
{
  if (complemento != nullptr)
    *complemento = nullptr;
  return sessao_.Atende("BuscaLancamento", ArgumentosChamada("numero", numero, "mesAno", mesAno), [&]() -> HRESULT {
    if (lancamento == nullptr)
      return E_POINTER;
    const REG_PONTEIRO_PS chave{mesAno, numero};
    // A kept entry is handed out once. Asking for the same key again gets no value here and falls
    // through to the next sources, so repeated calls still get an answer.
    if (const std::optional<ViagensGuardadas::LancamentoGuardado> guardado = viagens_.Lancamento(sessao_, chave)) {
      *lancamento = guardado->lancamento;
      // The complement is optional for the caller: a null pointer skips the text but still returns
      // the entry.
      if (complemento != nullptr)
        *complemento = NovoBstr(guardado->complemento);
      return S_OK;
    }
    if (const AdiantamentoLido* lido = adiantamentos_.JaLido(sessao_, chave)) {
      *lancamento = lido->adiantamento.lancamento;
      if (complemento != nullptr)
        *complemento = NovoBstr(lido->adiantamento.complemento);
      return S_OK;
    }
    // An advance not yet read is not loaded for this one entry; the store is asked for the single
    // key.
    const std::optional<std::pair<tagREG_TESOURARIAPS, std::string>> lido =
        ArmazemTesouraria(sessao_.Db(), sessao_.Empresa()).LeLancamentoComComplemento(chave);
    if (!lido)
      return S_FALSE;
    *lancamento = lido->first;
    if (complemento != nullptr)
      *complemento = NovoBstr(lido->second);
    return S_OK;
  });
}
