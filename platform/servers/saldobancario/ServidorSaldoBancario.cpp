/*
 * Answers an account's balance at a date from the store, running the lookup inside the session's
 * Atende. The account is read first, then its statements; both use the session's database and
 * company.
 */
#include "servers/saldobancario/ServidorSaldoBancario.h"

#include <optional>

#include "servers/contasbancarias/ArmazemContasBancarias.h"
#include "servers/saldobancario/ArmazemSaldoExtrato.h"

ServidorSaldoBancario::ServidorSaldoBancario() : sessao_(SERVIDOR_SALDO_BANCARIO) {}

HRESULT ServidorSaldoBancario::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return sessao_.Inicializa(empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorSaldoBancario::BuscaSaldoExtrato(LONG /*reservado*/, WORD conta, WORD data, CY* saldo,
                                                 _REG_BANCO_ps* banco)
{
  return sessao_.Atende("BuscaSaldoExtrato", ArgumentosChamada("conta", conta, "data", data), [&]() -> HRESULT {
    // Either output may be null, but not both.
    if (saldo == nullptr && banco == nullptr)
      return E_POINTER;
    if (saldo != nullptr)
      *saldo = CY{};
    if (banco != nullptr)
      *banco = _REG_BANCO_ps{};
    const std::optional<ContaBancariaGuardada> lida =
        ArmazemContasBancarias(sessao_.Db(), sessao_.Empresa()).LeConta(conta);
    if (!lida)
      return S_FALSE;
    const std::optional<LONGLONG> extrato = ArmazemSaldoExtrato(sessao_.Db(), sessao_.Empresa()).SaldoAte(conta, data);
    // The account record's own balance is the fallback: 500 there and 700 on a statement gives
    // 700, and with no statement it stays 500.
    CY valor = lida->registro.saldo;
    if (extrato)
      valor.int64 = *extrato;
    if (saldo != nullptr)
      *saldo = valor;
    if (banco != nullptr) {
      *banco = lida->registro;
      // Must follow the record copy, which brings the record's own balance with it.
      banco->saldo = valor;
    }
    return S_OK;
  });
}
