#include "reportserver/core/OrdenaVetor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "win32/WinTypes.h"

namespace {

// What the comparison saw: the calls and every context it received.
struct Contagem {
  int chamadas = 0;
  std::vector<void*> contextos;
};

// Compares LONGs and counts the calls through the context.
int ComparaLong(void* contexto, const void* a, const void* b)
{
  auto* contagem = static_cast<Contagem*>(contexto);
  ++contagem->chamadas;
  contagem->contextos.push_back(contexto);
  const LONG x = *static_cast<const LONG*>(a);
  const LONG y = *static_cast<const LONG*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// An element whose key decides the order and whose tag tells equal keys
// apart, with an odd width so the byte-wise exchange is exercised.
#pragma pack(push, 1)
struct Elemento {
  BYTE chave;
  WORD etiqueta;
};
#pragma pack(pop)
static_assert(sizeof(Elemento) == 3);

int ComparaChave(void* contexto, const void* a, const void* b)
{
  ++static_cast<Contagem*>(contexto)->chamadas;
  return static_cast<int>(static_cast<const Elemento*>(a)->chave) - static_cast<const Elemento*>(b)->chave;
}

TEST(OrdenaVetorTest, NadaAcontecePorQuantidadeOuLarguraPequena)
{
  struct Caso {
    std::size_t quantidade;
    std::size_t largura;
  };
  for (const Caso caso : {Caso{0, sizeof(LONG)}, Caso{1, sizeof(LONG)}, Caso{5, 0}}) {
    std::vector<LONG> valores = {5, 4, 3, 2, 1};
    Contagem contagem;
    OrdenaVetor(&contagem, valores.data(), caso.quantidade, caso.largura, ComparaLong);
    EXPECT_EQ(contagem.chamadas, 0) << caso.quantidade << " x " << caso.largura;
    EXPECT_EQ(valores, (std::vector<LONG>{5, 4, 3, 2, 1}));
  }
}

// Eight elements go by selection alone: n-1 + n-2 + ... + 1 comparisons.
// Nine start with the median of three, which selection never does.
TEST(OrdenaVetorTest, OitoPorSelecaoNoveComParticao)
{
  std::vector<LONG> oito = {8, 3, 5, 1, 7, 2, 6, 4};
  Contagem contagemOito;
  OrdenaVetor(&contagemOito, oito.data(), oito.size(), sizeof(LONG), ComparaLong);
  EXPECT_EQ(oito, (std::vector<LONG>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(contagemOito.chamadas, 7 + 6 + 5 + 4 + 3 + 2 + 1);

  std::vector<LONG> nove = {9, 3, 5, 1, 7, 2, 6, 4, 8};
  Contagem contagemNove;
  OrdenaVetor(&contagemNove, nove.data(), nove.size(), sizeof(LONG), ComparaLong);
  EXPECT_EQ(nove, (std::vector<LONG>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_NE(contagemNove.chamadas, 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1);
}

// Selection takes the first of equal greatest elements to the end of the
// range: a,b,c with equal keys gives c,b,a after the first exchange and
// b,c,a after the second.
TEST(OrdenaVetorTest, SelecaoLevaOPrimeiroMaiorParaOFim)
{
  std::vector<Elemento> elementos = {{1, 'a'}, {1, 'b'}, {1, 'c'}};
  Contagem contagem;
  OrdenaVetor(&contagem, elementos.data(), elementos.size(), sizeof(Elemento), ComparaChave);
  std::vector<WORD> etiquetas;
  for (const Elemento elemento : elementos)
    etiquetas.push_back(static_cast<WORD>(elemento.etiqueta));
  EXPECT_EQ(etiquetas, (std::vector<WORD>{'b', 'c', 'a'}));
}

TEST(OrdenaVetorTest, IguaisVoltamTodosIguais)
{
  for (const std::size_t quantidade : {std::size_t{8}, std::size_t{9}, std::size_t{100}}) {
    std::vector<LONG> valores(quantidade, 42);
    Contagem contagem;
    OrdenaVetor(&contagem, valores.data(), valores.size(), sizeof(LONG), ComparaLong);
    EXPECT_EQ(valores, std::vector<LONG>(quantidade, 42));
  }
}

TEST(OrdenaVetorTest, ContextoChegaInalteradoATodaChamada)
{
  std::vector<LONG> valores(50);
  for (std::size_t i = 0; i < valores.size(); ++i)
    valores[i] = static_cast<LONG>((i * 37) % 50);
  Contagem contagem;
  OrdenaVetor(&contagem, valores.data(), valores.size(), sizeof(LONG), ComparaLong);
  ASSERT_GT(contagem.chamadas, 0);
  EXPECT_TRUE(std::all_of(contagem.contextos.begin(), contagem.contextos.end(),
                          [&contagem](void* contexto) { return contexto == &contagem; }));
}

// Against std::sort over many sizes and key ranges (many ties with a small
// range): same multiset of elements, keys in order.
TEST(OrdenaVetorTest, ConfereComStdSort)
{
  std::mt19937 gerador(20261214);
  for (std::size_t quantidade = 0; quantidade <= 300; quantidade += (quantidade < 40 ? 1 : 13)) {
    for (const int faixa : {2, 10, 1000}) {
      std::uniform_int_distribution<int> chave(0, faixa - 1);
      std::vector<Elemento> elementos(quantidade);
      for (std::size_t i = 0; i < quantidade; ++i)
        elementos[i] = Elemento{static_cast<BYTE>(chave(gerador) % 256), static_cast<WORD>(i)};

      std::vector<std::pair<BYTE, WORD>> esperado;
      for (const Elemento elemento : elementos)
        esperado.emplace_back(static_cast<BYTE>(elemento.chave), static_cast<WORD>(elemento.etiqueta));
      std::sort(esperado.begin(), esperado.end());

      Contagem contagem;
      OrdenaVetor(&contagem, elementos.data(), elementos.size(), sizeof(Elemento), ComparaChave);

      std::vector<std::pair<BYTE, WORD>> obtido;
      for (const Elemento elemento : elementos)
        obtido.emplace_back(static_cast<BYTE>(elemento.chave), static_cast<WORD>(elemento.etiqueta));
      EXPECT_TRUE(std::is_sorted(obtido.begin(), obtido.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; }))
          << quantidade << " elements, range " << faixa;
      std::sort(obtido.begin(), obtido.end());
      EXPECT_EQ(obtido, esperado) << quantidade << " elements, range " << faixa;
    }
  }
}

}  // namespace
