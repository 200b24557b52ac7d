/*
 * Looks up a due-date record by its code through LeMestre, using the session that Inicializa opens
 * for a company; user and session numbers serve there only as call arguments.
 */
#include "servers/mestres/ServidorVencimento.h"

#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"

ServidorVencimento::ServidorVencimento() : sessao_(SERVIDOR_VENCIMENTO) {}

HRESULT ServidorVencimento::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorVencimento::Le(WORD codigo, tagREG_VENCIMENTOPS* registro)
{
  return LeMestre(sessao_, "Le", ArgumentosChamada("codigo", codigo), codigo, registro);
}
