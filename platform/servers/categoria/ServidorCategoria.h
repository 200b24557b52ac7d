// The register-codes server over the store: the customer/supplier
// categories (list LISTA_CATEGORIAS, see ArmazemCategoria.h). Codes 1, 2 and
// 3 answer the records that name the three category levels; any other code
// a category. Another list answers E_INVALIDARG.
//
// BuscaCodigo always hands a task-memory record to the caller, who frees it
// with CoTaskMemFree: the category and a count of 1, or, for a code that
// does not exist (0 among them), S_FALSE, a zeroed record and a count of 0.
//
//   IQVCategoria* categorias = new ServidorCategoria;
//   REG_INICIALIZA_CATEGORIA sessao{};
//   std::memcpy(sessao.empresa, "EMPRESA", 7);
//   categorias->Inicializa(sessao);
//   LONG quantos = 0;
//   REG_CATEGORIA* categoria = nullptr;
//   categorias->BuscaCodigo(LISTA_CATEGORIAS, 11, &quantos, &categoria);
//   CoTaskMemFree(categoria);
//   categorias->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVCategoria.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_CATEGORIA = "Categoria";

class ServidorCategoria final : public ObjetoCom<ServidorCategoria, IQVCategoria> {
 public:
  ServidorCategoria();
  static const IID& IidInterface() { return IID_IQVCategoria; }

  HRESULT BuscaCodigo(LONG tipo, LONG codigo, LONG* quantidade, REG_CATEGORIA** registro) override;
  HRESULT Inicializa(REG_INICIALIZA_CATEGORIA sessao) override;

 private:
  SessaoServidor sessao_;
};
