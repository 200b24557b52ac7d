// The collection-portfolios server over the store: every portfolio, inactive
// ones included (count, then the records into the caller's buffer), one
// portfolio by code, and one by its abbreviation (exactly as stored) with its
// code. A portfolio that does not exist (or an empty abbreviation) answers
// S_FALSE with the record (and code) zeroed.
//
//   IQVZR_Cobranca* cobranca = new ServidorCobranca;
//   cobranca->Inicializa(empresa, 1, 0);
//   WORD codigo = 0;
//   REG_CARTEIRA_COBRANCA carteira{};
//   cobranca->LeSigla(sigla, 0, &codigo, &carteira);
//   cobranca->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVZR_Cobranca.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_COBRANCA = "Cobranca";

// More portfolios than the 16-bit count can say.
constexpr HRESULT E_CARTEIRAS_DEMAIS = E_FAIL;

class ServidorCobranca final : public ObjetoCom<ServidorCobranca, IQVZR_Cobranca> {
 public:
  ServidorCobranca();
  static const IID& IidInterface() { return IID_IQVZR_Cobranca; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT BuscaQuantidade(WORD* quantidade) override;
  HRESULT BuscaRegistros(WORD quantidade, REG_CARTEIRA_COBRANCA* registros) override;
  HRESULT LeSigla(BSTR sigla, LONG zero, WORD* codigo, REG_CARTEIRA_COBRANCA* registro) override;
  HRESULT Le(WORD codigo, REG_CARTEIRA_COBRANCA* registro) override;

 private:
  SessaoServidor sessao_;
};
