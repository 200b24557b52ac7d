// The due-date-conditions server over the store: one condition by code. A
// code that does not exist answers S_FALSE with the record zeroed.
//
//   IQVVencimento* vencimentos = new ServidorVencimento;
//   vencimentos->Inicializa(empresa, 1, 0);
//   tagREG_VENCIMENTOPS condicao{};
//   vencimentos->Le(3, &condicao);
//   vencimentos->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVVencimento.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_VENCIMENTO = "Vencimento";

class ServidorVencimento final : public ObjetoCom<ServidorVencimento, IQVVencimento> {
 public:
  ServidorVencimento();
  static const IID& IidInterface() { return IID_IQVVencimento; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT Le(WORD codigo, tagREG_VENCIMENTOPS* registro) override;

 private:
  SessaoServidor sessao_;
};
