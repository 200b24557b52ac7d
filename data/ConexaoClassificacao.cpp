/*
 * Keeps one connection record per thread, empty until the first set; setting copies the whole
 * record, so a reference read earlier then shows the new values.
 */
#include "data/ConexaoClassificacao.h"

namespace {

ConexaoClassificacao& ConexaoDaThread()
{
  thread_local ConexaoClassificacao conexao;
  return conexao;
}

}  // namespace

HRESULT ConexaoClassificacao::InicializaRateio(CRateioGerencial& rateio) const
{
  return rateio.Inicializa(conexao, empresa, chave, opcaoA, opcaoB);
}

const ConexaoClassificacao& ConexaoClassificacaoDaThread() { return ConexaoDaThread(); }

void SetConexaoClassificacaoDaThread(const ConexaoClassificacao& conexao) { ConexaoDaThread() = conexao; }
