/*
 * Answers history lookups by passing each call, with its arguments, to the shared master-data
 * helpers over one session object.
 */
#include "servers/ServidorHistoricos.h"

#include "servers/ArmazemMestres.h"
#include "servers/RespostaMestres.h"

ServidorHistoricos::ServidorHistoricos() : sessao_(SERVIDOR_HISTORICOS) {}

HRESULT ServidorHistoricos::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorHistoricos::Le(LONG historico, REG_HISTORICO* registro)
{
  // The number goes in twice: once among the named call arguments, once as the key to read.
  return LeMestre(sessao_, "Le", ArgumentosChamada("historico", historico), historico, registro);
}
