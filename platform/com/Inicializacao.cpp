/*
 * Keeps a per-thread count that never drops below zero; once the calls balance, S_OK comes again.
 */
#include "com/Inicializacao.h"

namespace {

thread_local LONG t_inicializacoes = 0;

}  // namespace

HRESULT CoInitializeEx(void* /*reservado*/, DWORD /*modelo*/) { return t_inicializacoes++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize()
{
  if (t_inicializacoes > 0)
    --t_inicializacoes;
}
