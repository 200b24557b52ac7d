/*
 * Reads a vehicle record by code through LeMestre, over the session that Inicializa opens.
 */
#include "servers/mestres/ServidorVeiculo.h"

#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"

ServidorVeiculo::ServidorVeiculo() : sessao_(SERVIDOR_VEICULO) {}

HRESULT ServidorVeiculo::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  // A string_view must not be built from a null pointer, hence the switch to "" first.
  return InicializaMestres(sessao_, std::string_view(empresa == nullptr ? "" : empresa),
                           ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorVeiculo::Le(WORD codigo, REG_VEICULO* registro)
{
  return LeMestre(sessao_, "Le", ArgumentosChamada("codigo", codigo), codigo, registro);
}
