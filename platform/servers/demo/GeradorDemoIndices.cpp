/*
 * Computes each quote from the day's distance to the first date, with no random generator, and
 * files both indices through one fixture.
 */
#include "servers/demo/GeradorDemoIndices.h"

#include <stdexcept>

#include "servers/fixtures/FixtureIndices.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

constexpr WORD ULTIMO_ANO = 2026;

struct IndiceDemo {
  const char* nome;
  LONGLONG base;       // first day's quote, CY units
  LONGLONG tendencia;  // added per day
  LONGLONG passo;      // multiplier of the swing
  LONGLONG amplitude;  // the swing stays within ± amplitude / 2
};

constexpr IndiceDemo INDICES[] = {
    {"dolar", 48000, 3, 7919, 401},
    {"euro", 53000, 2, 104729, 601},
};

}  // namespace

void GeraIndicesDemo(const std::string& caminho, WORD primeiroAno)
{
  FixtureIndices fixture(caminho);
  const WORD primeira = DataCompacta(1, 1, primeiroAno);
  const WORD ultima = DataCompacta(31, 12, ULTIMO_ANO);
  for (const IndiceDemo& indice : INDICES)
    for (LONGLONG dia = 0; dia <= ultima - primeira; ++dia) {
      // The remainder runs from 0 to amplitude - 1, and taking off half centres it: -200 to 200
      // for "dolar". On day 1, 7919 % 401 is 300, so the swing is 100 and the quote 48000 + 3 +
      // 100 = 48103, or 4.8103.
      const LONGLONG oscilacao = dia * indice.passo % indice.amplitude - indice.amplitude / 2;
      fixture.Cotacao(indice.nome, static_cast<WORD>(primeira + dia), indice.base + dia * indice.tendencia + oscilacao);
    }
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the index quotes");
}
