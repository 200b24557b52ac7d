// The vehicles server over the store: one vehicle by code. Its Inicializa
// takes the company as a plain zero-terminated text (null is the empty
// company). A code that does not exist answers S_FALSE with the record
// zeroed.
//
//   IQVVeiculo* veiculos = new ServidorVeiculo;
//   veiculos->Inicializa("EMPRESA", 1, 0);
//   REG_VEICULO veiculo{};
//   veiculos->Le(2, &veiculo);
//   veiculos->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVVeiculo.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_VEICULO = "Veiculo";

class ServidorVeiculo final : public ObjetoCom<ServidorVeiculo, IQVVeiculo> {
 public:
  ServidorVeiculo();
  static const IID& IidInterface() { return IID_IQVVeiculo; }

  HRESULT Inicializa(const char* empresa, WORD usuario, LONG sessao) override;
  HRESULT Le(WORD codigo, REG_VEICULO* registro) override;

 private:
  SessaoServidor sessao_;
};
