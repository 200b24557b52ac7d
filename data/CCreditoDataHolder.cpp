/*
 * Works out a balance for each credit row in one pass when the rows are set, keeping both lists
 * parallel by index, and sums totals afresh on request.
 */
#include "data/CCreditoDataHolder.h"

void CCreditoDataHolder::SetCreditos(LONG quantidade, const REG_CREDITO_PS* creditos)
{
  m_creditos.assign(creditos, creditos + (creditos != nullptr && quantidade > 0 ? quantidade : 0));
  m_saldos.clear();
  m_saldos.reserve(m_creditos.size());
  CY anterior{};  // a use in first place starts from zero
  for (const REG_CREDITO_PS& linha : m_creditos) {
    CY saldo{};
    // Credit 100.00, uses 30.00 and 20.00, credit 40.00 give balances 100.00, 70.00, 50.00 and
    // 40.00: a new credit drops the earlier remainder.
    saldo.int64 = EhUso(linha) ? anterior.int64 - linha.valor.int64 : linha.valor.int64;
    m_saldos.push_back(saldo);
    anterior = saldo;
  }
}

CY CCreditoDataHolder::Soma(bool usos) const
{
  CY soma{};
  for (const REG_CREDITO_PS& linha : m_creditos)
    if (EhUso(linha) == usos) soma.int64 += linha.valor.int64;
  return soma;
}

CY CCreditoDataHolder::GetCreditoTotal() const { return Soma(false); }

CY CCreditoDataHolder::GetCreditoUtilizado() const { return Soma(true); }

CY CCreditoDataHolder::GetSaldo() const
{
  CY saldo{};
  saldo.int64 = GetCreditoTotal().int64 - GetCreditoUtilizado().int64;
  return saldo;
}
