/*
 * Keeps a copy of the credit and use rows with a balance for each, worked out once on loading,
 * while the totals are summed again from the rows on each call.
 */
#include "reportserver/receivables/CCreditoDataHolder.h"

void CCreditoDataHolder::SetCreditos(LONG quantidade, const REG_CREDITO_PS* creditos)
{
  m_creditos.assign(creditos, creditos + (quantidade > 0 ? quantidade : 0));
  m_saldos.clear();
  CY anterior{};
  for (const REG_CREDITO_PS& credito : m_creditos) {
    CY saldo{};
    // Credit 100, uses 30 and 20, then credit 50 give balances 100, 70, 50 and 50.
    saldo.int64 = EhUso(credito) ? anterior.int64 - credito.valor.int64 : credito.valor.int64;
    m_saldos.push_back(saldo);
    anterior = saldo;
  }
}

CY CCreditoDataHolder::GetCreditoTotal() const
{
  CY total{};
  for (const REG_CREDITO_PS& credito : m_creditos)
    if (!EhUso(credito))
      total.int64 += credito.valor.int64;
  return total;
}

CY CCreditoDataHolder::GetCreditoUtilizado() const
{
  CY total{};
  for (const REG_CREDITO_PS& credito : m_creditos)
    if (EhUso(credito))
      total.int64 += credito.valor.int64;
  return total;
}

CY CCreditoDataHolder::GetSaldo() const
{
  CY saldo{};
  saldo.int64 = GetCreditoTotal().int64 - GetCreditoUtilizado().int64;
  return saldo;
}
