// The branches-and-company server over the store: the number of branches,
// the branch records and the company's default period. The slots no caller
// of this build needs answer E_NOTIMPL. A branch that does not exist
// answers S_FALSE with the record zeroed.
//
//   IQVYH_Filial* servidor = new ServidorFilial;
//   servidor->Inicializa(empresa, 1, 0);
//   REG_FILIAL filial{};
//   servidor->Le(2, &filial);
//   servidor->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/FilialSemServicos.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_FILIAL = "Filial";

class ServidorFilial final : public ObjetoCom<ServidorFilial, FilialSemServicos> {
 public:
  ServidorFilial();
  static const IID& IidInterface() { return IID_IQVYH_Filial; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT BuscaQuantidadeFiliais(LONG* quantidade) override;
  HRESULT Le(WORD filial, REG_FILIAL* registro) override;
  HRESULT BuscaNomeEmpresa(WORD filial, BSTR* nome, LONG zero) override;
  // The company's default period; a company without one answers S_FALSE
  // with the record zeroed.
  HRESULT BuscaPeriodo(REG_PERIODO_FILIAL* periodo) override;

 private:
  SessaoServidor sessao_;
};
