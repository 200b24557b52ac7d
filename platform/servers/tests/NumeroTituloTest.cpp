// The store keeps only title numbers that the title code and the monthly
// code hold whole: 1 to 999,999.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/NumeroTitulo.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// One issue date for all titles; its month and year form the lookup key together with the number.
const WORD EMISSAO = DataCompacta(10, 8, 2026);

struct CasoNumero {
  LONG numero;
  bool guardado;
};

class NumeroTituloTest : public ::testing::TestWithParam<CasoNumero> {};

// The write's result, the lookup by number and the full selection must agree. The selection also
// catches a refused title stored under some other number, which the lookup would miss.
TEST_P(NumeroTituloTest, ArmazemGuardaSoNumerosQueOCodigoDoTituloComporta)
{
  const CasoNumero caso = GetParam();
  ArmazemTemporario temporario;
  const Armazem armazem(temporario.Caminho(), ModoArmazem::Criacao);
  const ArmazemRecPag dados(armazem.Db(), "EMPRESA");
  EXPECT_EQ(dados.GravaTitulo(NovoTitulo(caso.numero, 'R', EMISSAO, 1000000), ""), caso.guardado);
  EXPECT_EQ(dados.LeTitulo(MesAnoDaData(EMISSAO), caso.numero).has_value(), caso.guardado);
  EXPECT_EQ(dados.SelecionaTitulos(CriteriosTitulos{}).size(), caso.guardado ? 1u : 0u);
}

// Both ends of the range and their neighbours outside it, plus a negative number. Cut to six
// digits, 100000008 would become 8 and look valid.
INSTANTIATE_TEST_SUITE_P(Limites, NumeroTituloTest,
                         ::testing::Values(CasoNumero{1, true}, CasoNumero{MAIOR_NUMERO_TITULO, true},
                                           CasoNumero{MAIOR_NUMERO_TITULO + 1, false}, CasoNumero{100000008, false},
                                           CasoNumero{0, false}, CasoNumero{-5, false}));

// The fixture says which number it refused, and writes nothing of the scope.
TEST(NumeroTituloFixtureTest, RecusaNumeroForaDaFaixaComErroQueONomeia)
{
  // Title 7 is valid and goes in first. The exception destroys the fixture before the handler
  // runs, so the refusal of the second title must discard the first as well.
  ArmazemTemporario temporario;
  try {
    Fixture fixture(temporario.Caminho(), "EMPRESA");
    fixture.Titulo(NovoTitulo(7, 'R', EMISSAO, 1000000));
    fixture.Titulo(NovoTitulo(100000034, 'P', EMISSAO, 1000000));
    FAIL() << "the title number was accepted";
  } catch (const std::runtime_error& erro) {
    EXPECT_NE(std::string(erro.what()).find("100000034"), std::string::npos) << erro.what();
    EXPECT_NE(std::string(erro.what()).find("999999"), std::string::npos) << erro.what();
  }
  // Opened only after the fixture is gone, so it shows what really reached the store.
  const Armazem armazem(temporario.Caminho());
  EXPECT_TRUE(ArmazemRecPag(armazem.Db(), "EMPRESA").SelecionaTitulos(CriteriosTitulos{}).empty());
}

}  // namespace
