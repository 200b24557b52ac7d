// IQVModulo: the module server. Its identifiers are CLSID_QVModulo and
// IID_IQVModulo (Clsids.h). The system only initialises it with its module
// code; 0 is success.
//
//   modulo->Inicializa(codigoModulo);   // "ZR" as an automation string
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "win32/HResult.h"

struct IQVModulo : IUnknown {
  virtual HRESULT Inicializa(BSTR modulo) = 0;  // slot 3

 protected:
  ~IQVModulo() = default;
};
