/*
 * Writes the captions of the three levels and then each level's categories as records of the same
 * kind, told apart by code, and works out which category a person gets. Both uses go through
 * CategoriasDoNivel, so a code given to a person is one that is also written.
 */
#include "servers/demo/GeradorDemoCategorias.h"

#include <array>
#include <span>
#include <stdexcept>

#include "servers/fixtures/FixtureCategoria.h"

namespace {

struct CategoriaDemoDados {
  WORD codigo;
  const char* nome;
};

constexpr std::array<CategoriaDemoDados, 3> NIVEIS{{
    {1, "Região"},
    {2, "Ramo de Atividade"},
    {3, "Porte"},
}};

constexpr std::array<CategoriaDemoDados, 4> REGIOES{{
    {11, "Capital"},
    {12, "Interior"},
    {13, "Litoral"},
    {14, "Outros Estados"},
}};
constexpr std::array<CategoriaDemoDados, 5> RAMOS{{
    {21, "Comércio"},
    {22, "Indústria"},
    {23, "Serviços"},
    {24, "Transporte"},
    {25, "Construção"},
}};
constexpr std::array<CategoriaDemoDados, 3> PORTES{{
    {31, "Pequeno"},
    {32, "Médio"},
    {33, "Grande"},
}};

std::span<const CategoriaDemoDados> CategoriasDoNivel(int nivel)
{
  switch (nivel) {
    case 1:
      return REGIOES;
    case 2:
      return RAMOS;
    case 3:
      return PORTES;
  }
  return {};
}

}  // namespace

void GeraCategoriasDemo(const std::string& caminho, std::string_view empresa)
{
  FixtureCategoria fixture(caminho, std::string(empresa));
  for (const CategoriaDemoDados& nivel : NIVEIS)
    fixture.Categoria(nivel.codigo, nivel.nome);
  for (int nivel = 1; nivel <= 3; ++nivel)
    for (const CategoriaDemoDados& categoria : CategoriasDoNivel(nivel))
      fixture.Categoria(categoria.codigo, categoria.nome);
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the categories");
}

// Every person has a region; every fifth has no line of business and every
// seventh no size, so that entries without a category show too.
WORD CategoriaDemo(int nivel, LONG indicePessoa)
{
  const std::span<const CategoriaDemoDados> categorias = CategoriasDoNivel(nivel);
  // The empty test also keeps the modulo below from dividing by zero for an unknown level.
  if (categorias.empty() || indicePessoa < 0 || (nivel == 2 && indicePessoa % 5 == 4) ||
      (nivel == 3 && indicePessoa % 7 == 6))
    return 0;
  const auto passo = static_cast<std::size_t>(nivel);  // levels vary at different paces
  // Person 7 gets 7 % 4 = 3, code 14, on level 1; 7 / 2 % 5 = 3, code 24, on level 2; and 7 / 3 %
  // 3 = 2, code 33, on level 3.
  return categorias[static_cast<std::size_t>(indicePessoa) / passo % categorias.size()].codigo;
}
