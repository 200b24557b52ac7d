// The collection-and-payment-types server over the store: the types of one
// kind, TIPO_COBRANCA ("2") or TIPO_PAGAMENTO ("3") (count, then the records
// into the caller's buffer), and one type by code whatever its kind. Another
// kind text answers E_INVALIDARG; a code that does not exist answers S_FALSE
// with the record zeroed.
//
//   IQVTipoCobranca* tipos = new ServidorTipoCobranca;
//   tipos->Inicializa(empresa, 1, 0);
//   LONG quantidade = 0;
//   tipos->BuscaQuantidade(textoCobranca, &quantidade);      // textoCobranca: "2"
//   std::vector<_REG_DOCUMENTOPS> registros(quantidade);
//   tipos->BuscaRegistros(textoCobranca, quantidade, registros.data());
//   tipos->Release();
#pragma once

#include <optional>
#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVTipoCobranca.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_TIPO_COBRANCA = "TipoCobranca";

class ServidorTipoCobranca final : public ObjetoCom<ServidorTipoCobranca, IQVTipoCobranca> {
 public:
  ServidorTipoCobranca();
  static const IID& IidInterface() { return IID_IQVTipoCobranca; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT BuscaQuantidade(BSTR tipo, LONG* quantidade) override;
  HRESULT BuscaRegistros(BSTR tipo, LONG quantidade, _REG_DOCUMENTOPS* registros) override;
  HRESULT Le(WORD codigo, _REG_DOCUMENTOPS* registro) override;

 private:
  SessaoServidor sessao_;
};
