/*
 * Answers category lookups for one company. Inicializa hands the company and the caller's numbers
 * to the session; BuscaCodigo then works inside sessao_.Atende and builds a short-lived
 * ArmazemCategoria from the session's database and company on each call.
 */
#include "servers/categoria/ServidorCategoria.h"

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/categoria/ArmazemCategoria.h"
#include "servers/EntregaBloco.h"
#include "servers/store/TextoCampo.h"

ServidorCategoria::ServidorCategoria() : sessao_(SERVIDOR_CATEGORIA) {}

HRESULT ServidorCategoria::Inicializa(REG_INICIALIZA_CATEGORIA sessao)
{
  const BstrPtr empresa(NovoBstr(TextoDoCampo(sessao.empresa)));
  const WORD usuario = sessao.usuario;
  const LONG numeroSessao = sessao.sessao;  // packed fields: copied, never bound to a reference
  return sessao_.Inicializa(empresa.get(), ArgumentosChamada("usuario", usuario, "sessao", numeroSessao));
}

HRESULT ServidorCategoria::BuscaCodigo(LONG tipo, LONG codigo, LONG* quantidade, REG_CATEGORIA** registro)
{
  // The outputs are cleared before Atende, so a call refused for its list still leaves a count of
  // 0. The null checks come later, inside the lambda, hence the guard here.
  Anula(registro);
  if (quantidade != nullptr)
    *quantidade = 0;
  return sessao_.Atende("BuscaCodigo", ArgumentosChamada("tipo", tipo, "codigo", codigo), [&]() -> HRESULT {
    if (quantidade == nullptr || registro == nullptr)
      return E_POINTER;
    if (tipo != LISTA_CATEGORIAS)
      return E_INVALIDARG;
    // Allocated before the read, so that running out of memory ends the call early. The smart
    // pointer owns the block until release() passes it to the caller.
    MemoriaTarefaPtr<REG_CATEGORIA> saida = AlocaBlocoZerado<REG_CATEGORIA>();
    if (!saida)
      return E_OUTOFMEMORY;
    const std::optional<REG_CATEGORIA> lida =
        ArmazemCategoria(sessao_.Db(), sessao_.Empresa()).LeCategoria(tipo, codigo);
    if (lida) {
      *saida = *lida;
      *quantidade = 1;
    }
    *registro = saida.release();
    return lida ? S_OK : S_FALSE;
  });
}
