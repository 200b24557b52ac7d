/*
 * Builds the 2026 bracket records from the published constants, each starting one cent above the
 * previous upper bound, and converts cents to CY.
 */
#include "TabelasPublicadas.h"

#include "servers/interfaces/CalendarioCompacto.h"

CY Centavos(long long centavos)
{
  CY valor{};
  // CY counts ten-thousandths, so one cent is 100 units: 18959 becomes 1895900, or 189.59.
  valor.int64 = centavos * 100;
  return valor;
}

std::vector<REG_FAIXA_IRRF> TabelaIRRF2026()
{
  std::vector<REG_FAIXA_IRRF> tabela;
  long long de = 0;
  for (const FaixaPublicada& publicada : IRRF_2026) {
    REG_FAIXA_IRRF faixa{};
    faixa.inicio = DataCompacta(1, 1, 2026);
    faixa.valorDe = Centavos(de);
    // A negative bound marks the last bracket, which gets a very high limit instead.
    faixa.valorAte = Centavos(publicada.ateCentavos < 0 ? 9999999999LL : publicada.ateCentavos);
    // Tenths become hundredths of a percent: 75 gives 750, or 7.50 %.
    faixa.aliquota = Centavos(publicada.aliquotaDecimos * 10);
    faixa.parcelaDeduzir = Centavos(publicada.deduzirCentavos);
    faixa.deducaoDependente = Centavos(DEDUCAO_DEPENDENTE_2026);
    tabela.push_back(faixa);
    de = publicada.ateCentavos + 1;
  }
  return tabela;
}
