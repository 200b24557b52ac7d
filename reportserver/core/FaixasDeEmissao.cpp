/*
 * Walks back from the last day, collecting the first day of each month, then reverses them and
 * ends each range on the day before the next begins, so ranges neither overlap nor leave gaps.
 */
#include "reportserver/core/FaixasDeEmissao.h"

#include <algorithm>

#include "framework/Datas.h"

std::vector<FaixaDeEmissao> FaixasDeEmissao(WORD ateODia, bool ultimaAberta)
{
  if (ateODia == 0)
    return {FaixaDeEmissao{0, 0}};
  // The first day of each month, from the last month back.
  std::vector<WORD> inicios;
  for (WORD dia = ateODia; inicios.size() < MESES_DE_EMISSAO_APARTE;) {
    WORD mes = 0;
    WORD ano = 0;
    DesmontaData(dia, nullptr, &mes, &ano);
    const WORD inicio = MontaData(1, mes, ano);
    // A start of 1 would end the range before it on day 0, which means no bound.
    if (inicio <= 1 || inicio > dia)
      break;
    inicios.push_back(inicio);
    dia = static_cast<WORD>(inicio - 1);
  }
  std::reverse(inicios.begin(), inicios.end());
  std::vector<FaixaDeEmissao> faixas;
  faixas.reserve(inicios.size() + 1);
  WORD desde = 0;
  for (const WORD inicio : inicios) {
    faixas.push_back(FaixaDeEmissao{desde, static_cast<WORD>(inicio - 1)});
    desde = inicio;
  }
  faixas.push_back(FaixaDeEmissao{desde, ultimaAberta ? WORD{0} : ateODia});
  return faixas;
}
