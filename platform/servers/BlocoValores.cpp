/*
 * Copies stored value lines and their descriptions into one task-memory block. Each piece stays in
 * an owning pointer until the block is filled, so an early return frees what was already made and
 * leaves *destino null.
 */
#include "servers/BlocoValores.h"

#include "servers/EntregaBloco.h"
#include "win32/CodePage.h"

HRESULT EntregaValores(const ValoresGuardados& valores, REG_BLOCO_VALORES** destino)
{
  if (destino == nullptr)
    return E_POINTER;
  *destino = nullptr;
  MemoriaTarefaPtr<tagREG_VALORES_RECPAGPS> linhas;
  if (const HRESULT hr = AlocaItens(std::span<const tagREG_VALORES_RECPAGPS>(valores.linhas), linhas); FAILED(hr))
    return hr;
  MemoriaTarefaPtr<REG_BLOCO_VALORES> bloco = AlocaBlocoZerado<REG_BLOCO_VALORES>();
  if (!bloco)
    return E_OUTOFMEMORY;
  const std::u16string descricoes = Cp1252ParaUtf16(valores.descricoes);
  bloco->descricoes.Guarda(SysAllocStringLen(descricoes.data(), static_cast<UINT>(descricoes.size())));
  // The cast cannot truncate, because AlocaItens has already refused more than 65535 lines.
  bloco->quantidade = static_cast<WORD>(valores.linhas.size());
  bloco->linhas.Guarda(linhas.release());
  *destino = bloco.release();
  return S_OK;
}
