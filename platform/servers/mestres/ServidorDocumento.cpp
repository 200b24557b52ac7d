/*
 * Answers document-type reads through one session member, which Inicializa must open before Le or
 * BuscaLista can use its database and company. Le delegates to LeMestre, while BuscaLista loads
 * the records into a vector and hands them over as a block.
 */
#include "servers/mestres/ServidorDocumento.h"

#include <vector>

#include "servers/ArgumentosServidor.h"
#include "servers/mestres/ArmazemMestres.h"
#include "servers/mestres/RespostaMestres.h"

ServidorDocumento::ServidorDocumento() : sessao_(SERVIDOR_DOCUMENTO) {}

HRESULT ServidorDocumento::Inicializa(REG_SESSAO_PS sessao) { return InicializaMestres(sessao_, sessao); }

HRESULT ServidorDocumento::Le(DWORD tipo, tagREG_CADDOCPS* registro, LONG zero)
{
  // A code from 0x80000000 up turns negative for the lookup, 0xFFFFFFFF becoming -1, while the
  // call arguments keep the unsigned value.
  const LONG codigo = static_cast<LONG>(tipo);  // stored as the same 32 bits
  return LeMestre(sessao_, "Le", ArgumentosChamada("tipo", tipo, "zero", zero), codigo, registro);
}

HRESULT ServidorDocumento::BuscaLista(BLOCO_LISTA<tagREG_CADDOCPS>** bloco)
{
  // Stays outside the lambda, so it does not depend on Atende running it.
  Anula(bloco);
  return sessao_.Atende("BuscaLista", ArgumentosChamada(), [&]() -> HRESULT {
    std::vector<tagREG_CADDOCPS> documentos = ArmazemMestres(sessao_.Db(), sessao_.Empresa()).Lista<tagREG_CADDOCPS>();
    return EntregaLista(documentos, bloco);
  });
}
