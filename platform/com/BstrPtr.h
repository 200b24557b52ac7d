// BstrPtr: sole owner of a BSTR, freed with SysFreeString when it goes.
//
//   BstrPtr texto(SysAllocString(u"Conta"));
//   UINT n = SysStringLen(texto.get());  // 5; freed at the end of the scope
#pragma once

#include <memory>

#include "com/OleAuto.h"

struct LiberaBstr {
  void operator()(BSTR texto) const { SysFreeString(texto); }
};

using BstrPtr = std::unique_ptr<OLECHAR, LiberaBstr>;
