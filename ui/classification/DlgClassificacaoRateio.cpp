#include "ui/classification/DlgClassificacaoRateio.h"

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"

namespace {

// The amount on the other basis of a line typed as `digitado`: the rest of
// `outroTotal` when the typed sum closes `totalDigitado`, else the share.
CY Derivado(CY digitado, CY somaDigitados, CY totalDigitado, CY somaOutros, CY outroTotal)
{
  if (somaDigitados + digitado == totalDigitado) return ArredondaCurrency(outroTotal - somaOutros, 2);
  if (totalDigitado == 0.0) return CY{};
  const double razao = static_cast<double>(digitado.int64) / static_cast<double>(totalDigitado.int64);
  return ArredondaCurrency(outroTotal * razao, 2);
}

}  // namespace

void CalculaValorRateio(REG_ZR_CONTABIL& linha, const TotaisRateio& totais)
{
  const CY titulo = linha.vValor;
  const CY nota = linha.vValorNota;
  if (titulo == 0.0 && nota != 0.0)
    linha.vValor = Derivado(nota, totais.somaNota, totais.totalNota, totais.somaTitulo, totais.valorTitulo);
  else if (nota == 0.0 && titulo != 0.0)
    linha.vValorNota = Derivado(titulo, totais.somaTitulo, totais.valorTitulo, totais.somaNota, totais.totalNota);
}
