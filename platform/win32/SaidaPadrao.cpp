/*
 * Compares the device number behind descriptor 1 with that of /dev/null.
 */
#include "win32/SaidaPadrao.h"

#include <sys/stat.h>
#include <unistd.h>

bool SaidaPadraoDescartada()
{
  struct stat saida {};
  if (::fstat(STDOUT_FILENO, &saida) != 0)
    return true;
  struct stat nulo {};
  return S_ISCHR(saida.st_mode) && ::stat("/dev/null", &nulo) == 0 && saida.st_rdev == nulo.st_rdev;
}
