/*
 * Checks that standard output counts as discarded when it is /dev/null or closed, but not when it
 * is a pipe. A guard diverts the descriptor for one scope and then restores it.
 */
#include "win32/SaidaPadrao.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The standard output pointed elsewhere for the life of the object.
class SaidaPadraoDesviada {
 public:
  explicit SaidaPadraoDesviada(int destino) : original_(::dup(STDOUT_FILENO))
  {
    std::fflush(stdout);
    // A negative destino asks for a closed output.
    if (destino >= 0)
      ::dup2(destino, STDOUT_FILENO);
    else
      ::close(STDOUT_FILENO);
  }
  ~SaidaPadraoDesviada()
  {
    // Flushed before the switch back, so text still buffered does not reach the original output.
    std::fflush(stdout);
    ::dup2(original_, STDOUT_FILENO);
    ::close(original_);
  }
  SaidaPadraoDesviada(const SaidaPadraoDesviada&) = delete;
  SaidaPadraoDesviada& operator=(const SaidaPadraoDesviada&) = delete;

 private:
  const int original_;
};

TEST(SaidaPadrao, DescartadaQuandoFechadaOuNula)
{
  const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(nulo, 0);
  {
    const SaidaPadraoDesviada desvio(nulo);
    EXPECT_TRUE(SaidaPadraoDescartada());
  }
  {
    const SaidaPadraoDesviada desvio(-1);
    EXPECT_TRUE(SaidaPadraoDescartada());
  }
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  {
    const SaidaPadraoDesviada desvio(tubo[1]);
    EXPECT_FALSE(SaidaPadraoDescartada());  // someone may read it
  }
  ::close(tubo[0]);
  ::close(tubo[1]);
  ::close(nulo);
}

}  // namespace
