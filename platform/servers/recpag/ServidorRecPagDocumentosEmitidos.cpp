// The receivables/payables server's issued borderôs and authorisations:
// registering one with the keys of its items, handing its keys back, and
// listing those of a kind.
#include <algorithm>
#include <span>
#include <vector>

#include "servers/ArgumentosServidor.h"
#include "servers/EntregaBloco.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/DocumentoEmitido.h"
#include "servers/recpag/ServidorRecPag.h"

namespace {

// Pairs the two parallel arrays by index into item keys: {5, 6} and {10, 20} become (5, 10) and
// (6, 20). Both must hold at least quantidade entries; with 0 they are not touched and may be
// null, as the caller's check allows.
HRESULT RegistraDocumento(const ArmazemRecPag& armazem, tagREG_LISTAPS& documento, WORD quantidade,
                          const WORD* chaves16, const LONG* chaves32)
{
  std::vector<REG_PONTEIRO_PS> itens(quantidade);
  for (WORD i = 0; i < quantidade; ++i)
    itens[i] = REG_PONTEIRO_PS{chaves16[i], chaves32[i]};
  const std::optional<DWORD> identificador = armazem.RegistraDocumentoEmitido(documento, itens);
  if (!identificador)
    return E_FAIL;
  // Written only once the store has given an identifier, so the caller can use it in a later call
  // to fetch the keys.
  GravaCampoDocumento<DWORD>(documento, DOCUMENTO_IDENTIFICADOR, *identificador);
  GravaCampoDocumento<WORD>(documento, DOCUMENTO_QUANTIDADE, quantidade);
  return S_OK;
}

// The keys fill at most the caller's arrays; what the document has fewer of
// is zeroed.
HRESULT EntregaItens(const ArmazemRecPag& armazem, DWORD identificador, tagREG_LISTAPS& documento, WORD quantidade,
                     WORD* chaves16, LONG* chaves32)
{
  // Looked up before anything is written: an unknown identifier leaves the caller's arrays and
  // record as they were.
  const std::optional<tagREG_LISTAPS> guardado = armazem.LeDocumentoEmitido(identificador);
  if (!guardado)
    return S_FALSE;
  const std::vector<REG_PONTEIRO_PS> itens = armazem.LeItensDocumentoEmitido(identificador);
  // With room for 3 and 2 stored items, the third pair becomes 0 and 0; with room for 1, the
  // second item is left out and the result is still S_OK.
  for (WORD i = 0; i < quantidade; ++i) {
    chaves16[i] = i < itens.size() ? itens[i].mesAno : WORD{0};
    chaves32[i] = i < itens.size() ? itens[i].numero : LONG{0};
  }
  // Just these two fields come from the stored document; the rest of the caller's record, its
  // count included, keeps what the caller put there.
  GravaCampoDocumento(documento, DOCUMENTO_ORIGEM, CampoDocumento<BYTE>(*guardado, DOCUMENTO_ORIGEM));
  GravaCampoDocumento(documento, DOCUMENTO_TIPO, CampoDocumento<BYTE>(*guardado, DOCUMENTO_TIPO));
  return S_OK;
}

}  // namespace

HRESULT ServidorRecPag::GravaDocumentoEmitido(DWORD identificador, tagREG_LISTAPS* documento, WORD quantidade,
                                              WORD* chaves16, LONG* chaves32)
{
  return sessao_.Atende("GravaDocumentoEmitido",
                        ArgumentosChamada("identificador", identificador, "quantidade", quantidade),
                        [&]() -> HRESULT {
                          if (documento == nullptr || (quantidade > 0 && (chaves16 == nullptr || chaves32 == nullptr)))
                            return E_POINTER;
                          const ArmazemRecPag armazem(sessao_.Db(), sessao_.Empresa());
                          // Zero makes the key arrays input to be stored; another value makes them
                          // output to be filled.
                          if (identificador == 0)
                            return RegistraDocumento(armazem, *documento, quantidade, chaves16, chaves32);
                          return EntregaItens(armazem, identificador, *documento, quantidade, chaves16, chaves32);
                        });
}

HRESULT ServidorRecPag::BuscaDocumentosEmitidos(LONG tipo, REG_FILTRO_DOCUMENTOS /*zero*/,
                                                BLOCO_LISTA<tagREG_LISTAPS>** bloco)
{
  Anula(bloco);
  return sessao_.AtendeLeitura("BuscaDocumentosEmitidos", ArgumentosChamada("tipo", tipo), [&]() -> HRESULT {
    std::vector<tagREG_LISTAPS> documentos = ArmazemRecPag(sessao_.Db(), sessao_.Empresa()).LeDocumentosEmitidos(tipo);
    const HRESULT hr = EntregaBloco(std::span<const tagREG_LISTAPS>(documentos), bloco);
    // The rows carry texts that the vector does not release by itself. On success they belong to
    // the block the caller receives, so freeing them here is right only when the hand-over failed.
    if (FAILED(hr))
      LiberaTextosDocumentos(documentos);
    return hr;
  });
}
