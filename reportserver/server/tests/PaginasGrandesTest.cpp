// The server asks for large pages while keeping the settings it was given,
// and never asks again once they say how the heap is mapped (else it would
// run itself again without end).
#include <gtest/gtest.h>

#include "reportserver/server/PaginasGrandes.h"

namespace {

struct Caso {
  const char* atuais;
  std::optional<std::string> novos;
};

TEST(PaginasGrandes, AcrescentaAsPaginasGrandesSoQuandoNadaDizComoOHeapEMapeado)
{
  const Caso casos[] = {
      {nullptr, "glibc.malloc.hugetlb=1"},
      {"", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb_x=1", "glibc.malloc.hugetlb_x=1:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=1", std::nullopt},
      {"glibc.malloc.hugetlb=0", std::nullopt},  // turned off on purpose
      {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(TunablesComPaginasGrandes(caso.atuais), caso.novos) << (caso.atuais ? caso.atuais : "(none)");
}

}  // namespace
