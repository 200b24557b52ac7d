// The standard-histories server over the store: one history by code. A code
// that does not exist answers S_FALSE with the record zeroed.
//
//   IQVHistoricos* historicos = new ServidorHistoricos;
//   historicos->Inicializa(empresa, 1, 0);
//   REG_HISTORICO historico{};
//   historicos->Le(7, &historico);
//   historicos->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_HISTORICOS = "Historicos";

class ServidorHistoricos final : public ObjetoCom<ServidorHistoricos, IQVHistoricos> {
 public:
  ServidorHistoricos();
  static const IID& IidInterface() { return IID_IHistoricos; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT Le(LONG historico, REG_HISTORICO* registro) override;

 private:
  SessaoServidor sessao_;
};
