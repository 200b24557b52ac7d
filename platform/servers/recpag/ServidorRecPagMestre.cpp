/*
 * Serves three reads: the parameters record, the signatures of a title and one billing record.
 * Each runs as a lambda under sessao_.Atende and builds its own short-lived ArmazemRecPag. The
 * last two depend on a table the store may lack, and keep what they learn about it in a member of
 * the server object for later calls.
 */
#include "servers/recpag/ServidorRecPag.h"

#include <vector>

#include "servers/ArgumentosServidor.h"
#include "servers/EntregaRegistros.h"
#include "servers/recpag/ArmazemRecPag.h"

HRESULT ServidorRecPag::BuscaParametros(REG_MESTRE_RECPAGPS* mestre)
{
  return sessao_.Atende("BuscaParametros", ArgumentosChamada(), [&]() -> HRESULT {
    if (mestre == nullptr)
      return E_POINTER;
    const std::optional<REG_MESTRE_RECPAGPS> lido = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeMestre();
    *mestre = lido.value_or(REG_MESTRE_RECPAGPS{});
    // With no stored record the caller still gets a value-initialized one, so S_FALSE is what
    // tells the two apart.
    return lido ? S_OK : S_FALSE;
  });
}

HRESULT ServidorRecPag::BuscaAssinaturas(WORD mesAno, LONG numero, LONG tipo, BLOCO_LISTA<tagREG_ASSINATURAPS>** bloco)
{
  Anula(bloco);
  std::string argumentos = ArgumentosChamada("mesAno", mesAno, "numero", numero, "tipo", tipo);
  return sessao_.Atende("BuscaAssinaturas", std::move(argumentos), [&]() -> HRESULT {
    const ArmazemRecPag dados(sessao_.Db(), sessao_.Empresa());
    // A store made before the table has no signatures; once there, the
    // table stays, so it is looked for until first seen.
    if (!tabelaAssinaturas_)
      tabelaAssinaturas_ = dados.TemAssinaturas();
    // Stays empty when the table is missing, so that case is delivered just as a title without
    // signatures is.
    std::vector<tagREG_ASSINATURAPS> assinaturas;
    if (tabelaAssinaturas_)
      assinaturas = doTitulo_.Assinaturas(sessao_, {mesAno, numero}, tipo);
    return EntregaLista(assinaturas, bloco);
  });
}

HRESULT ServidorRecPag::BuscaDadosCobranca(LONG chaveCobranca, REG_DADOS_COBRANCA* dados)
{
  return sessao_.Atende("BuscaDadosCobranca", ArgumentosChamada("chave", chaveCobranca), [&]() -> HRESULT {
    if (dados == nullptr)
      return E_POINTER;
    *dados = REG_DADOS_COBRANCA{};
    const ArmazemRecPag armazem(sessao_.Db(), sessao_.Empresa());
    // Looked for once per object: a store without the table has no data.
    if (!tabelaCobranca_)
      tabelaCobranca_ = armazem.TemDadosCobranca();
    // The dereference asks for the remembered answer, not whether there is one: a kept false skips
    // the read and ends in S_FALSE with a blank record.
    const std::optional<REG_DADOS_COBRANCA> lidos =
        *tabelaCobranca_ ? armazem.LeDadosCobranca(chaveCobranca) : std::nullopt;
    *dados = lidos.value_or(REG_DADOS_COBRANCA{});
    return lidos ? S_OK : S_FALSE;
  });
}
