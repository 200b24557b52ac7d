/*
 * Answers how much of an advance is still open, by one of two paths: with no person, one entry's
 * balance comes from the balances this object keeps; otherwise the person's movement is read and
 * its advances are netted one by one.
 */
#include <algorithm>

#include "servers/ArgumentosServidor.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/recpag/ServidorRecPag.h"
#include "servers/tesouraria/ArmazemTesouraria.h"

HRESULT ServidorRecPag::BuscaSaldoAdiantamentos(LONG pessoa, WORD mesAno, LONG numero, CY* saldo, LONG opcao)
{
  std::string argumentos =
      ArgumentosChamada("pessoa", pessoa, "mesAno", mesAno, "numero", numero, "opcao", opcao);
  return sessao_.Atende("BuscaSaldoAdiantamentos", std::move(argumentos), [&]() -> HRESULT {
    if (saldo == nullptr)
      return E_POINTER;
    *saldo = CY{};
    if (pessoa == 0) {
      // Without a person: the open balance of the advance entry of the key.
      const std::optional<CY> lido = saldosAdiantamento_.Saldo(sessao_, REG_PONTEIRO_PS{mesAno, numero});
      if (!lido)
        return S_FALSE;
      *saldo = *lido;
      return S_OK;
    }
    const MovimentoFinanceiro movimento = LeMovimentoFinanceiro(sessao_.Db(), sessao_.Empresa(), pessoa);
    for (const AdiantamentoFinanceiro& adiantamento : movimento.adiantamentos) {
      LONGLONG usado = 0;
      for (const UsoAdiantamento& uso : adiantamento.usos)
        usado += uso.valor;
      // Each advance is floored at zero by itself, so overuse of one cannot reduce another: 100
      // used by 130 and 50 used by 20 give 0 + 30 = 30, not 0.
      saldo->int64 += std::max<LONGLONG>(0, adiantamento.valor - usado);
    }
    return S_OK;
  });
}
