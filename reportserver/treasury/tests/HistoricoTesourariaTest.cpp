// The account marks of a treasury history template, case by case.
#include "reportserver/treasury/HistoricoTesouraria.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
  const char* nome;
  const char* modelo;
  WORD debitada;
  WORD creditada;
  const char* esperado;
};

// 123 carries check digit 5; account 0 reads as zero and keeps one digit.
constexpr Caso CASOS[] = {
    {"ambas as marcas", "Transf. *D p/ *C", 123, 0, "Transf. 1235 p/ 0"},
    {"marca no inicio", "*D recebido", 123, 0, "1235 recebido"},
    {"conta zero", "De *D", 0, 0, "De 0"},
    {"primeira marca DMA", "*DMA de *D por *C", 123, 123, "*DMA de *D por 1235"},
    {"DMA depois da primeira", "*D em *DMA", 123, 0, "1235 em 1235MA"},
    {"repetida", "*C e *C", 0, 123, "1235 e 1235"},
    {"sem marcas", "Tarifa bancaria", 123, 123, "Tarifa bancaria"},
    {"asterisco solto", "Valor * ref", 123, 123, "Valor * ref"},
};

TEST(HistoricoTesourariaTest, MarcasDeContaViramCodigoComDigito)
{
  for (const Caso& caso : CASOS) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(SubstituiContasNoHistorico(caso.modelo, caso.debitada, caso.creditada), caso.esperado);
  }
}

}  // namespace
