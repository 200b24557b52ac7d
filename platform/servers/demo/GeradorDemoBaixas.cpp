/*
 * Builds the master record and writes it through one fixture; Conclui comes last, as its result is
 * what turns a refusal into an exception.
 */
#include "servers/demo/GeradorDemoBaixas.h"

#include <stdexcept>

#include "servers/fixtures/FixtureRecPagMestre.h"

void GeraMestreRecPagDemo(const std::string& caminho, std::string_view empresa)
{
  FixtureRecPagMestre fixture(caminho, std::string(empresa));
  REG_MESTRE_RECPAGPS mestre = MestreComMoeda("Real", {"Dolar", "Euro"});
  mestre.bytes[MESTRE_FORMATO_DATA] = 2;
  fixture.Mestre(mestre);
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the master record");
}
