// The bank-balance server over the store: the balance of an account's bank
// statement at a date, alone or written into the account's bank record.
//
// An account that does not exist answers S_FALSE (a record asked for is
// left zeroed, a balance 0).
//
//   IQVSaldoBancario* saldos = new ServidorSaldoBancario;
//   saldos->Inicializa(empresa, usuario, sessao);
//   saldos->BuscaSaldoExtrato(0, 12, hoje, nullptr, &banco);
//   saldos->Release();
#pragma once

#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/interfaces/IQVSaldoBancario.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_SALDO_BANCARIO = "SaldoBancario";

class ServidorSaldoBancario final : public ObjetoCom<ServidorSaldoBancario, IQVSaldoBancario> {
 public:
  ServidorSaldoBancario();
  static const IID& IidInterface() { return IID_IQVSaldoBancario; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT BuscaSaldoExtrato(LONG reservado, WORD conta, WORD data, CY* saldo, _REG_BANCO_ps* banco) override;

 private:
  SessaoServidor sessao_;
};
