#include "ferulon/InicializaFerulon.h"

#include "grid/CGXGridWnd.h"

void InicializaFerulon()
{
  // The engine registers its class with its first grid object.
  const CGXGridWnd primeiraGrade;
}
