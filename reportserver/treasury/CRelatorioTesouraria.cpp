/*
 * Holds two steps shared by treasury reports: finishing a built report, and reading a period's
 * entries with their balances. The reading is a chain in which each call runs only if the one
 * before succeeded.
 */
#include "reportserver/treasury/CRelatorioTesouraria.h"

#include <algorithm>

#include "data/CDadosSaldoContas.h"
#include "framework/CTimer.h"

HRESULT CRelatorioTesouraria::GeraRelatorioMontado()
{
  const HRESULT resultado = m_pMontaRelatorio->GeraRelatorio();
  return FAILED(resultado) ? resultado : S_OK;
}

// The opening balance's result is also given in status, which is left untouched if initialisation
// fails.
HRESULT CRelatorioTesouraria::LeLancamentosDoPeriodo(CDadosSaldoContas& dados, const REG_FILTRO_TESOURARIA& filtro,
                                                     BSTR contas, BSTR transacoes, HRESULT& status, BYTE& anteriores,
                                                     std::vector<tagREG_TESOURARIAPS>& lancamentos)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioTesouraria::LeLancamentosDoPeriodo");
  HRESULT hr = dados.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, m_pBanco.GetInterfacePtr(),
                                m_pTesouraria.GetInterfacePtr(), m_pPlano.GetInterfacePtr());
  if (SUCCEEDED(hr)) {
    hr = dados.CalculaSaldoInicial(filtro, contas, transacoes);
    status = hr;
  }
  if (SUCCEEDED(hr))
    hr = dados.BuscaMovimentos(TRUE);
  if (SUCCEEDED(hr))
    hr = dados.CalculaSaldos(&anteriores);
  if (FAILED(hr))
    return hr;
  // The buffer must have its full size before CopiaItens writes into it; a negative count is taken
  // as zero, and then nothing is copied.
  lancamentos.assign(static_cast<std::size_t>(std::max<LONG>(dados.GetNumeroItens(), 0)), tagREG_TESOURARIAPS{});
  return lancamentos.empty() ? hr : dados.CopiaItens(lancamentos.data());
}
