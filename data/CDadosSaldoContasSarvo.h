// The bank-balance data object's own core data object: created with the
// object's context and error reports off (the owner reports), read for the
// branches enabled for the user, finalised and deleted with the object.
//
//   DadosSarvoPtr dados = CriaDadosSarvo("EMP01", usuario, sessao);
//   HRESULT hr = dados->LeFiliaisAtivas(&filiais);
#pragma once

#include <cstddef>
#include <memory>

#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CDadosSarvo;

struct FinalizaDadosSarvo {
  void operator()(CDadosSarvo* dados) const;
};
using DadosSarvoPtr = std::unique_ptr<CDadosSarvo, FinalizaDadosSarvo>;

DadosSarvoPtr CriaDadosSarvo(const char* empresa, WORD usuario, LONG sessao);
