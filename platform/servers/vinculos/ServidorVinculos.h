// The account-link server over the store: the items of a kind, the record
// of an item and the accounts linked to it, for the company of Inicializa.
// The option of slot 7 is kept and changes nothing here.
//
//   IQVContasVinculadas* servidor = new ServidorVinculos;
//   servidor->Inicializa(sessao);
//   servidor->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/SessaoServidor.h"
#include "servers/interfaces/IQVContasVinculadas.h"

inline constexpr std::string_view SERVIDOR_VINCULOS = "ContasVinculadas";

class ServidorVinculos final : public ObjetoCom<ServidorVinculos, IQVContasVinculadas> {
 public:
  ServidorVinculos();
  static const IID& IidInterface() { return IID_IQVContasVinculadas; }

  HRESULT Inicializa(REG_INICIALIZA_VINCULOS sessao) override;
  HRESULT SetOpcao(LONG opcao) override;
  HRESULT LeConta(LONG numero, REG_CONTA_VINCULADA* registro) override;
  HRESULT BuscaLista(BSTR tipo, LONG zero, BLOCO_LISTA<REG_ITEM_VINCULO>** bloco) override;
  HRESULT BuscaVinculadas(LONG numero, BLOCO_LISTA<REG_ITEM_VINCULO>** bloco) override;

 private:
  SessaoServidor sessao_;
  LONG opcao_ = 0;
};
