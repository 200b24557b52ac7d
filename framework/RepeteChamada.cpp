/*
 * Guards the server read against an empty pointer, then runs it through the retry template.
 */
#include "framework/RepeteChamada.h"

HRESULT RepeteChamadaPlano(const CPonteiroPlano& plano, WORD conta, _RegContaPS* registro)
{
  IQVPQ_Plano* const servidor = plano.GetInterfacePtr();
  if (servidor == nullptr)
    return E_POINTER;
  return RepeteChamada([&] { return servidor->Le(LONG{conta}, registro); });
}
