/*
 * Answers requests for one commercial document from the company's store. Inicializa opens the
 * session and then records once, in temTabela_, whether the store has the table. BuscaDocumento
 * reads that flag on each call, so Inicializa has to succeed first. The result is a zeroed block
 * that takes the record and two separately allocated arrays, and it reaches the caller only when
 * all three exist.
 */
#include "servers/comercial/ServidorComercial.h"

#include <cstring>
#include <span>
#include <string>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/EntregaBloco.h"
#include "servers/comercial/ArmazemComercial.h"

ServidorComercial::ServidorComercial() : sessao_(SERVIDOR_COMERCIAL) {}

HRESULT ServidorComercial::Inicializa(REG_INICIALIZA_COMERCIAL sessao)
{
  // The length is capped at the field's size, so a code that fills the whole field with no
  // terminator is still read correctly.
  const std::string empresa(sessao.empresa, strnlen(sessao.empresa, sizeof sessao.empresa));
  const BstrPtr texto(NovoBstr(empresa));
  const WORD usuario = sessao.usuario;
  const LONG numeroSessao = sessao.sessao;  // packed fields, read by value
  const HRESULT hr = sessao_.Inicializa(texto.get(), ArgumentosChamada("usuario", usuario, "sessao", numeroSessao));
  // Anything but S_OK stops here, other success codes included, and temTabela_ stays false.
  if (hr != S_OK)
    return hr;
  return sessao_.Atende("ExisteTabela", ArgumentosChamada(), [&]() -> HRESULT {
    temTabela_ = ArmazemComercial::ExisteTabela(sessao_.Db());
    return S_OK;
  });
}

HRESULT ServidorComercial::BuscaDocumento(REG_CHAVE_DOCUMENTO_COMERCIAL chave, REG_DOCUMENTO_COMERCIAL** documento)
{
  // Cleared before the session is asked, so a call it refuses leaves no stale pointer with the
  // caller.
  Anula(documento);
  return sessao_.Atende("BuscaDocumento", ArgumentosChamada("codigo", chave.codigoMensal), [&]() -> HRESULT {
    if (documento == nullptr)
      return E_POINTER;
    if (!temTabela_)
      return S_FALSE;
    std::optional<DocumentoComercial> lido =
        ArmazemComercial(sessao_.Db(), sessao_.Empresa()).LeDocumento(chave.codigoMensal);
    if (!lido)
      return S_FALSE;
    // Both arrays stay with their owning pointers until the block exists, so a failed allocation
    // returns without leaking the earlier ones.
    MemoriaTarefaPtr<REG_ITEM_DOCUMENTO_COMERCIAL> itens;
    MemoriaTarefaPtr<LONG> codigos;
    if (const HRESULT hr = AlocaItens(std::span<const REG_ITEM_DOCUMENTO_COMERCIAL>(lido->itens), itens); FAILED(hr))
      return hr;
    if (const HRESULT hr = AlocaItens(std::span<const LONG>(lido->codigos), codigos); FAILED(hr))
      return hr;
    MemoriaTarefaPtr<REG_DOCUMENTO_COMERCIAL> resultado = AlocaBlocoZerado<REG_DOCUMENTO_COMERCIAL>();
    if (!resultado)
      return E_OUTOFMEMORY;
    std::memcpy(static_cast<void*>(resultado.get()), &lido->registro, sizeof lido->registro);
    // The pointers go in after the copy, so the stored record's bytes cannot overwrite them.
    resultado->itens.Guarda(itens.release());
    resultado->codigos.Guarda(codigos.release());
    *documento = resultado.release();
    return S_OK;
  });
}
