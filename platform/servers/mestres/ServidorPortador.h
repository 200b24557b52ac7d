// The portadores server over the store: every portador (count, then the
// records into the caller's buffer) and one portador by code. A code that
// does not exist answers S_FALSE with the record zeroed.
//
//   IQVPortador* portadores = new ServidorPortador;
//   portadores->Inicializa(empresa, 1, 0);
//   LONG quantidade = 0;
//   portadores->BuscaQuantidade(&quantidade);
//   std::vector<REG_PORTADOR> todos(quantidade);
//   portadores->BuscaRegistros(quantidade, todos.data());
//   portadores->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVPortador.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_PORTADOR = "Portador";

class ServidorPortador final : public ObjetoCom<ServidorPortador, IQVPortador> {
 public:
  ServidorPortador();
  static const IID& IidInterface() { return IID_IQVPortador; }

  HRESULT BuscaRegistros(LONG quantidade, REG_PORTADOR* registros) override;
  HRESULT BuscaQuantidade(LONG* quantidade) override;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT Le(WORD codigo, REG_PORTADOR* registro) override;

 private:
  SessaoServidor sessao_;
};
