/*
 * Keeps the drive number in one process-wide atomic; out-of-range numbers return before the store.
 */
#include "win32/Unidade.h"

#include <atomic>

namespace {

constexpr int UNIDADE_C = 3;
std::atomic<int> unidadeAtual{UNIDADE_C};

}  // namespace

int _getdrive() { return unidadeAtual.load(); }

int _chdrive(int unidade)
{
  if (unidade < 1 || unidade > 26)
    return -1;
  unidadeAtual.store(unidade);
  return 0;
}
