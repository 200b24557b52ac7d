#include "servers/demo/GeradorDemoLeiautes.h"

#include "servers/fixtures/FixtureLeiautes.h"

void GeraLeiautesDemo(const std::string& caminho)
{
  FixtureLeiautes fixture(caminho, std::string());
  for (const char* nome : LEIAUTES_ETIQUETAS_DEMO)
    fixture.Leiaute("ZR", "ET", nome);
}
