#include "framework/Historico.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Caso {
  const char* modelo;
  const char* complemento;
  const char* valores[4];
  const char* esperado;
};

void Confere(const Caso& caso) {
  EXPECT_STREQ(caso.esperado, MontaHistorico(caso.modelo, caso.complemento, caso.valores[0], caso.valores[1],
                                             caso.valores[2], caso.valores[3]))
      << (caso.modelo ? caso.modelo : "(null)");
}

TEST(Historico, LinhasDoComplemento) {
  const Caso casos[] = {
      {"Pagto *N ref *D", "NF 123\r\nobs", {"01/2024"}, "Pagto NF 123 ref 01/2024"},
      {"*N/*MA/*DMA", "a\r\nb\nc", {}, "a/b/c"},  // successive placeholders, successive lines
      {"*n/*ma/*dMa", "a\nb\nc", {}, "a/b/c"},
      {"x * y", "L1", {}, "x L1 y"},  // the blank stays
      {"*,x", "L1", {}, "L1,x"},      // the comma stays
      {"fim *", "L1", {}, "fim L1"},  // an asterisk at the end counts as one before a blank
      {"*N-*N-*N", "a\nb", {}, "a-b-"},  // past the last line: empty
      {"*N|*N", "a\rb\nc", {}, "a|c"},   // a line ends at CR; the next starts after the LF
      {"*N", nullptr, {}, ""},
  };
  for (const Caso& caso : casos) Confere(caso);
}

TEST(Historico, TextosDeValor) {
  const Caso casos[] = {
      {"*D *C *GD *GC", "", {"1", "2", "3", "4"}, "1 2 3 4"},
      {"*gd*gC*c*d", "", {"1", "2", "3", "4"}, "3421"},
      {"*DMx", "L", {"v"}, "vMx"},  // *D not followed by MA
      {"**D", "", {"v"}, "*v"},
      {"*D", "", {""}, "*D"},        // an empty value leaves the placeholder
      {"*d", "", {}, "*d"},          // so does a missing one, letters as written
      {"*gd-*GC", "", {"1", "2"}, "*gd-*GC"},
      {"*G *X *M", "", {"1", "2", "3", "4"}, "*G *X *M"},  // not placeholders
  };
  for (const Caso& caso : casos) Confere(caso);
}

TEST(Historico, ModeloVazioDaOComplementoInteiro) {
  const Caso casos[] = {
      {"", "a\r\nb", {"1"}, "a\r\nb"},
      {nullptr, "a\r\nb", {}, "a\r\nb"},
      {nullptr, nullptr, {}, ""},
  };
  for (const Caso& caso : casos) Confere(caso);
}

TEST(Historico, SoOs500PrimeirosCaracteresDoModelo) {
  const std::string longo(600, 'x');
  EXPECT_EQ(std::string(500, 'x'), MontaHistorico(longo.c_str(), "", nullptr, nullptr, nullptr, nullptr).Texto());
  // The asterisk of "*D" falls on the 500th character: it ends the template.
  const std::string noLimite = std::string(499, 'x') + "*D";
  EXPECT_EQ(std::string(499, 'x') + "L", MontaHistorico(noLimite.c_str(), "L", "v", nullptr, nullptr, nullptr).Texto());
}

TEST(Historico, MontaHistoricoNaoPassaDoBuffer) {
  // The expansion grows with the complement; the caller's buffer is never
  // written past its size.
  char saida[24];
  std::memset(saida, '#', sizeof saida);
  const std::string complemento(100, 'c');
  MontaHistorico("Ref *N", complemento.c_str(), saida, 16, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ("Ref " + std::string(11, 'c'), std::string(saida));
  EXPECT_EQ(std::string(8, '#'), std::string(saida + 16, 8));

  char historico[512];
  EXPECT_STREQ("Ref obs", MontaHistorico("Ref *N", "obs", historico, nullptr, nullptr, nullptr, nullptr));
  const std::string enorme(2000, 'c');
  EXPECT_EQ(511u, std::strlen(MontaHistorico("*N", enorme.c_str(), historico, nullptr, nullptr, nullptr, nullptr)));
}

TEST(Historico, CamposHistorico) {
  struct CasoCampos {
    const char* modelo;
    int campos;
  } const casos[] = {
      {"*dma *gc", 8},
      {"*D*C*GD*GC", 15},
      {"*d *c", 3},
      {"*DM", 1},
      {"*N *MA * *,", 0},
      {"*gd", 4},
      {"", 0},
      {nullptr, 0},
  };
  for (const CasoCampos& caso : casos)
    EXPECT_EQ(caso.campos, CamposHistorico(caso.modelo)) << (caso.modelo ? caso.modelo : "(null)");
}

}  // namespace
