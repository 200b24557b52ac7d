#include "com/AposResposta.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Notes its name in `liberados` when freed; may hand over another on the way.
struct Marcador {
  Marcador(std::string& liberados, char nome, std::unique_ptr<Marcador> seguinte = nullptr)
      : liberados(liberados), nome(nome), seguinte(std::move(seguinte)) {}
  ~Marcador() {
    liberados += nome;
    if (seguinte) LiberaAposResposta(std::move(seguinte));
  }
  std::string& liberados;
  char nome;
  std::unique_ptr<Marcador> seguinte;
};

TEST(AposResposta, OutsideAServedCallTheObjectIsFreedAtOnce) {
  std::string liberados;
  LiberaAposResposta(std::make_unique<Marcador>(liberados, 'a'));
  EXPECT_EQ(liberados, "a");
  LiberaAposResposta(std::unique_ptr<Marcador>());  // nothing to free
}

TEST(AposResposta, WithinACallObjectsWaitForTheOutermostScopeAndGoInTheOrderHandedOver) {
  std::string liberados;
  {
    LiberacoesAposResposta chamada;
    LiberaAposResposta(std::make_unique<Marcador>(liberados, 'a'));
    {
      LiberacoesAposResposta interna;  // adds nothing
      LiberaAposResposta(std::make_unique<Marcador>(liberados, 'b'));
    }
    LiberaAposResposta(std::make_unique<Marcador>(liberados, 'c', std::make_unique<Marcador>(liberados, 'd')));
    EXPECT_EQ(liberados, "");
    chamada.Libera();
    EXPECT_EQ(liberados, "abcd");  // d, handed over while c was freed, goes too
    LiberaAposResposta(std::make_unique<Marcador>(liberados, 'e'));
    EXPECT_EQ(liberados, "abcd");
  }
  EXPECT_EQ(liberados, "abcde");
}

}  // namespace
