// CContaFin::RateiaValor: a new total spread over the lines in place.
#include "data/CContaFin.h"

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"

namespace {

// A copy of a field of a packed line.
CY Valor(LONGLONG unidades)
{
  CY valor{};
  valor.int64 = unidades;
  return valor;
}

// parte × novo ÷ antigo to the cent; 0 when `antigo` is 0.
CY Proporcao(CY parte, CY novo, CY antigo)
{
  return ArredondaCurrency(parte * novo / antigo, 2);
}

}  // namespace

// Works on two levels: the total over the accounting lines, then each line's new amount over its
// management lines. vValor is only read and vValorNota only written, so a repeated call starts
// from the same amounts.
void CContaFin::RateiaValor(CY totalAntigo, CY novoTotal)
{
  const WORD quantidade = GetQtdeContabeis();
  REG_ZR_CONTABIL* contabeis = GetContabeis();
  REG_ZR_GERENCIAL* gerenciais = GetGerenciais();
  CY somaContabeis{};
  for (WORD i = 0; i < quantidade; ++i) {
    REG_ZR_CONTABIL& contabil = contabeis[i];
    const CY valorContabil = Valor(contabil.vValor.int64);
    // Three lines of 10.00 going from 30.00 to 100.00 get 33.33, 33.33 and, as the rest, 33.34.
    const CY rateadoContabil =
        i + 1 == quantidade ? novoTotal - somaContabeis : Proporcao(valorContabil, novoTotal, totalAntigo);
    contabil.vValorNota = rateadoContabil;
    somaContabeis += rateadoContabil;
    CY somaOriginal{};
    CY somaRateada{};
    for (WORD g = 0; g < GetQtdeGerenciais(); ++g) {
      REG_ZR_GERENCIAL& gerencial = gerenciais[g];
      // A management line with lLinha 0 matches every accounting line, so it keeps the amount from
      // the last pass.
      if (gerencial.lLinha != i + 1 && gerencial.lLinha != 0)
        continue;
      somaOriginal += Valor(gerencial.vValor.int64);
      // Reaching the line's amount closes a block, whose last entry takes the rest: 25.00 and
      // 75.00 of a 100.00 line re-spread to 33.33 become 8.33 and 25.00. The sums then restart for
      // the next block.
      if (somaOriginal == valorContabil) {
        gerencial.vValorNota = rateadoContabil - somaRateada;
        somaOriginal = CY{};
        somaRateada = CY{};
      } else {
        const CY rateado = Proporcao(Valor(gerencial.vValor.int64), rateadoContabil, valorContabil);
        gerencial.vValorNota = rateado;
        somaRateada += rateado;
      }
    }
  }
}
