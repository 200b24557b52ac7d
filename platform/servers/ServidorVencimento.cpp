/*
 * Keeps one session and hands opening and reading by code to the shared InicializaMestres and
 * LeMestre, adding only the named arguments of each call.
 */
#include "servers/ServidorVencimento.h"

#include "servers/ArmazemMestres.h"
#include "servers/RespostaMestres.h"

ServidorVencimento::ServidorVencimento() : sessao_(SERVIDOR_VENCIMENTO) {}

HRESULT ServidorVencimento::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return InicializaMestres(sessao_, empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorVencimento::Le(WORD codigo, tagREG_VENCIMENTOPS* registro)
{
  return LeMestre(sessao_, "Le", ArgumentosChamada("codigo", codigo), codigo, registro);
}
