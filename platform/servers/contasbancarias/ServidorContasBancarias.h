// The bank-account server over the store: an account's bank record by
// number, and with option OPCAO_BANCO_FILIAIS the branches it serves as a
// task-memory array in the record. Writing is not served by this build.
//
// An account that does not exist answers S_FALSE and leaves the record
// zeroed.
//
//   IQVContasBancarias* contas = new ServidorContasBancarias;
//   REG_INICIALIZA_PS sessao{};
//   std::memcpy(sessao.empresa, "EMPRESA", 7);
//   sessao.tipo = PLANO_CONTABIL;
//   contas->Inicializa(sessao);
//   contas->Le(12, &banco);
//   contas->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/ContasBancariasSemServicos.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_CONTAS_BANCARIAS = "ContasBancarias";

class ServidorContasBancarias final : public ObjetoCom<ServidorContasBancarias, ContasBancariasSemServicos> {
 public:
  ServidorContasBancarias();
  static const IID& IidInterface() { return IID_IQVContasBancarias; }

  HRESULT Inicializa(REG_INICIALIZA_PS sessao) override;
  HRESULT Le(WORD conta, _REG_BANCO_ps* registro) override;
  HRESULT LeOpcao(WORD conta, LONG opcao, _REG_BANCO_ps* registro) override;

 private:
  // The record of the account; with `comFiliais`, its branch array too.
  HRESULT LeConta(WORD conta, bool comFiliais, _REG_BANCO_ps* registro) const;

  SessaoServidor sessao_;
};
