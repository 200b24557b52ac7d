/*
 * Looks up a history record by its code through LeMestre, using the session that Inicializa opens
 * for a company; user and session numbers serve there only as call arguments.
 */
#include "servers/mestres/ServidorHistoricos.h"

#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"

ServidorHistoricos::ServidorHistoricos() : sessao_(SERVIDOR_HISTORICOS) {}

HRESULT ServidorHistoricos::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorHistoricos::Le(LONG historico, REG_HISTORICO* registro)
{
  return LeMestre(sessao_, "Le", ArgumentosChamada("historico", historico), historico, registro);
}
